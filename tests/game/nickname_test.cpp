// The nickname panel: what it takes and refuses, its texts and colours, the record, the service and the
// close.
#include "engine/core/math.h"
#include "engine/services/authentication.h"
#include "game/frontend/InputFieldNamePlayer.h"
#include "tests/game/open_fixture.h"

namespace {

using game::InputFieldNamePlayer;
using Verdict = InputFieldNamePlayer::Verdict;

// The name rules are checked first on their own, without a scene; the other tests then play the
// opening scene with queued taps and typed text. A test must first bring the scene to the panel,
// by the first run or through the menu and account panel, since the helpers look objects up by
// path. An entered name is followed through the prompt, the record in memory, the player-name
// service, the stored record and the closing of the panel.
const std::string kPrompt = "Canvas/NickNamePanel/Prompt";

TEST(NicknameRules, LettersAndDigitsWithinTheServicesLimit) {
    // Built from the service's own constant, so the longest accepted name and the one just past it
    // move with that limit.
    const std::string fifty(engine::services::kMaxPlayerNameLength, 'a');
    struct Case {
        std::string text;
        Verdict verdict;
    };
    // A text of blanks alone counts as Empty, while blanks around a real name are BlanksAround and
    // a blank inside it is an illegal character. The \xC3\xB2 bytes are the UTF-8 form of an
    // accented o, so letters outside ASCII are refused too.
    const Case cases[] = {
        {"Pilot7", Verdict::Accepted},
        {fifty, Verdict::Accepted},
        {fifty + "b", Verdict::TooLong},
        {" Pilot7", Verdict::BlanksAround},
        {"Pilot7 ", Verdict::BlanksAround},
        {"", Verdict::Empty},
        {"   ", Verdict::Empty},
        {"Pi lot", Verdict::IllegalCharacters},
        {"Pi_lot", Verdict::IllegalCharacters},
        {"Pil\xC3\xB2t", Verdict::IllegalCharacters},
        {"Ace#1", Verdict::IllegalCharacters},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputFieldNamePlayer::judge(c.text), c.verdict) << '"' << c.text << '"';
    EXPECT_EQ(InputFieldNamePlayer::commanderLine("Ace"), "Commander\n\"Ace\"");
    EXPECT_EQ(InputFieldNamePlayer::welcomeLine("Ace"), "Welcome aboard\nCommander\n\"Ace\"!");
}

// The accessors fetch the component anew on each call and dereference it unchecked, so the panel
// must exist in the loaded scene.
class Nickname : public test::OpenSceneTest {
public:
    engine::ui::Label& prompt() { return *at(kPrompt)->getComponent<engine::ui::Label>(); }
    engine::ui::TextInput& field() {
        return *at("Canvas/NickNamePanel/Field")->getComponent<engine::ui::TextInput>();
    }
    InputFieldNamePlayer& panel() {
        return *at("Canvas/NickNamePanel")->getComponent<InputFieldNamePlayer>();
    }
    // The tap comes first, in a frame of its own, to give the field the focus. type() then queues
    // the text and Enter together, so the verdict is in by the time this returns.
    void enter(const std::string& name) {
        tap("Canvas/NickNamePanel/Field");
        type(name);
    }
};

TEST_F(Nickname, EachRefusalShowsItsRedTextForTwoAndAHalfSeconds) {
    firstRunToNickname();
    frames(1);
    EXPECT_EQ(prompt().text, InputFieldNamePlayer::kPromptChoose);
    EXPECT_EQ(field().maxCharacters, 50) << "the service's name limit";
    struct Case {
        const char* typed;
        const char* panel;
        const char* log;
    };
    // The "only spaces" message goes with blanks around a name; a name of nothing but blanks gets
    // the "empty" one. The panel text and the log line differ, so both are listed.
    const Case cases[] = {
        {"   ", "Error!\nString cannot be empty!", "Errore: la stringa non può essere vuota."},
        {" Pilot7", "Error!\nString cannot contain only spaces!",
         "Errore: la stringa non può contenere solo spazi."},
        {"Pi_lot", "Error!\nString contains illegal characters!",
         "Errore: la stringa contiene caratteri non ammessi."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        enter(c.typed);
        EXPECT_EQ(prompt().text, c.panel);
        EXPECT_EQ(prompt().color, (engine::Color{1, 0, 0, 1}));
        // The log is not cleared between cases, which works because each case has its own line.
        EXPECT_TRUE(logged(c.log));
        // The two waits straddle the 2.5 s limit: still red at 2.4 s, back to the white prompt at
        // 2.6 s.
        seconds(2.4);
        EXPECT_EQ(prompt().text, c.panel);
        seconds(0.2);
        EXPECT_EQ(prompt().text, InputFieldNamePlayer::kPromptChoose);
        EXPECT_EQ(prompt().color, (engine::Color{1, 1, 1, 1}));
        // The field must be empty again, or the next case would be typed after this one.
        EXPECT_EQ(field().text(), "");
    }
    EXPECT_EQ(record().namePlayer, "");
    EXPECT_TRUE(record().isFirstAccess);
    // The panel cannot be closed before a name is in the record.
    tap("Canvas/NickNamePanel/ButtonClose");
    EXPECT_TRUE(shown("Canvas/NickNamePanel"));
}

TEST_F(Nickname, AnAcceptedNameIsSavedOnceSentToTheServiceAndClosesThePanelTwoSecondsLater) {
    firstRunToNickname();
    // The first run may already have logged saves, so only the difference is checked.
    int savesBefore = countLogged("Saved dataGame");
    enter("Pilot7");
    EXPECT_EQ(record().namePlayer, "Pilot7");
    EXPECT_FALSE(record().isFirstAccess);
    EXPECT_EQ(countLogged("Saved dataGame"), savesBefore + 1);
    EXPECT_EQ(prompt().text, "Welcome aboard\nCommander\n\"Pilot7\"!");
    EXPECT_EQ(text("Canvas/NickNamePanel/Name"), "Commander\n\"Pilot7\"");
    // The button is locked while the panel waits to close by itself, and is released again once it
    // has closed.
    EXPECT_FALSE(interactable("Canvas/NickNamePanel/ButtonClose"));
    frames(1);
    EXPECT_EQ(text("Canvas/AccountPanel/Nickname"), "NICKNAME: Pilot7");
    auto name = wait(online().auth().getPlayerName(false));
    EXPECT_EQ(game::VantorAuthentication::GetPlayerName(name.value()), "Pilot7");
    // The frames run since the name was entered count towards the two seconds as well, so extra
    // frames above could push this check past the close.
    seconds(1.9);
    EXPECT_TRUE(shown("Canvas/NickNamePanel"));
    seconds(0.2);
    EXPECT_FALSE(shown("Canvas/NickNamePanel"));
    EXPECT_TRUE(interactable("Canvas/NickNamePanel/ButtonClose"));
    EXPECT_TRUE(opening().isRoutineRunning(engine::Name("PlanetAnim"))) << "a first run goes on to the menu";
    // The stored JSON uses the key namePlayerData, while the record in memory calls it namePlayer.
    EXPECT_EQ(storedRecord()["namePlayerData"], "Pilot7");
}

TEST_F(Nickname, AFailedServiceUpdateKeepsTheNameAndLetsThePanelBeClosed) {
    firstRunToNickname();
    // The fault is set after the first run, so it meets the update sent for the entered name.
    online().setFault(engine::services::Call::UpdatePlayerName, engine::services::ErrorKind::RequestFailed);
    enter("Pilot7");
    // Longer than the two seconds after which a successful update closes the panel.
    seconds(3);
    EXPECT_EQ(record().namePlayer, "Pilot7");
    EXPECT_TRUE(shown("Canvas/NickNamePanel")) << "the panel stays";
    EXPECT_EQ(text("Canvas/AccountPanel/Nickname"), "NICKNAME: Pilot") << "not updated";
    EXPECT_TRUE(interactable("Canvas/NickNamePanel/ButtonClose"));
    tap("Canvas/NickNamePanel/ButtonClose");
    EXPECT_FALSE(shown("Canvas/NickNamePanel"));
}

TEST_F(Nickname, AReturningPlayerIsOfferedAChange) {
    // toMenu() stores a record with the name "Ace", which makes this a returning player and gives
    // the name line checked below.
    toMenu();
    toAccountPanel();
    tap("Canvas/AccountPanel/ButtonNickname");
    frames(1);
    EXPECT_EQ(prompt().text, InputFieldNamePlayer::kPromptChange);
    EXPECT_EQ(text("Canvas/NickNamePanel/Name"), "Commander\n\"Ace\"");
    enter("Zed");
    seconds(2.1);
    EXPECT_FALSE(shown("Canvas/NickNamePanel"));
    // The same routine starts after a first run's close, so its absence separates the two ways out
    // of the panel.
    EXPECT_FALSE(opening().isRoutineRunning(engine::Name("PlanetAnim"))) << "the menu is already there";
}

}  // namespace
