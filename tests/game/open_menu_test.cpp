// The opening scene's menu: volumes, terms, links, credits, account deletion, the start and quitting.
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <set>

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_source.h"
#include "engine/core/application.h"
#include "engine/physics/body.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/frontend/AudioManager.h"
#include "tests/game/open_fixture.h"

namespace {

using game::ManagerOpenScript;

class OpenMenu : public test::OpenSceneTest {
public:
    float slider(const char* name) {
        return at(std::string("Canvas/OptionsPanel/") + name)->getComponent<engine::ui::Slider>()->value();
    }
    engine::ui::ScrollView& credits() {
        return *at("Canvas/CreditsPanel/CreditsScroll")->getComponent<engine::ui::ScrollView>();
    }
};

// The record holds 1 for the sounds while the slider's label reads 60%, so the two differ until
// the options panel is closed. Closing it copies the sliders into the record and saves it, which
// is why 0.6 is then expected both in memory and in the store.
TEST_F(OpenMenu, TheVolumesStartAtSixtyPercentWhateverTheRecordHoldsAndClosingStoresThem) {
    toMenu();
    EXPECT_FLOAT_EQ(record().volumeSounds, 1);
    EXPECT_EQ(text("Canvas/OptionsPanel/MasterValue"), "100%");
    EXPECT_EQ(text("Canvas/OptionsPanel/SoundValue"), "60%");
    EXPECT_EQ(text("Canvas/OptionsPanel/MusicValue"), "60%");
    auto& mixer = engine::audio::mixer(h.world());
    // The expected levels fit 20 * log10(v + 0.0001): 0.6 gives -4.4355, the full master volume
    // gives 0.0009 rather than 0, and 0 gives -80. The small addend keeps the logarithm finite at
    // 0.
    EXPECT_NEAR(*mixer.get("Sound"), -4.4355f, 1e-3);
    EXPECT_NEAR(*mixer.get("Music"), -4.4355f, 1e-3);
    EXPECT_NEAR(*mixer.get("Master"), 0.0009f, 1e-3);

    tap("Canvas/PanelMenu/ButtonSettings");
    tap("Canvas/SettingPanel/ButtonOptions");
    EXPECT_TRUE(shown("Canvas/OptionsPanel"));
    EXPECT_FALSE(shown("Canvas/SettingPanel"));
    tap("Canvas/OptionsPanel/ButtonBack");
    EXPECT_TRUE(shown("Canvas/SettingPanel"));
    EXPECT_FLOAT_EQ(record().volumeSounds, 0.6f);
    EXPECT_FLOAT_EQ(record().volumeMusics, 0.6f);
    EXPECT_FLOAT_EQ(storedRecord()["volumeMusicsData"].get<float>(), 0.6f);

    // No frame is stepped after this, so the label and the mixer must both follow within the
    // setValue call.
    game::AudioManagerOpen::instance->Sound->setValue(0);
    EXPECT_EQ(text("Canvas/OptionsPanel/SoundValue"), "0%");
    EXPECT_NEAR(*mixer.get("Sound"), -80, 1e-3);
}

// The wording is checked with a fixed time in a fixed zone, then the line that the real accept
// flow writes is checked for its form, its time and its copy in the store.
TEST_F(OpenMenu, AcceptingTheTermsWritesTheLineWithTheLocalTimeAndOpensTheNickname) {
    {
        const char* tz = std::getenv("TZ");
        // The value is copied because setenv may invalidate the pointer from getenv. The pointer's
        // nullness still tells below whether to restore the variable or to unset it, which is not
        // the same as setting it to "".
        std::string saved = tz ? tz : "";
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // In UTC this is 19844 whole days, which is 2024-05-01, plus 65049 seconds, which is
        // 18:04:09. In another zone the hour, and perhaps the day, would differ, hence the forced
        // TZ.
        EXPECT_EQ(ManagerOpenScript::termsConsentLine(1714586649),
                  "Acceptance of Terms of Use, Privacy Policy and Cookies on: 2024-05-01 18:04:09");
        if (tz)
            ::setenv("TZ", saved.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // Taken before the flow runs, so the accepted time lies at or shortly after it; the tolerance
    // of 5 seconds below covers the steps between.
    std::time_t before = std::time(nullptr);
    firstRunToNickname();
    const std::string& line = record().dataTermConsent;
    // The line, then a time in the form 2024-05-01 18:04:09 (d: a digit).
    auto stamped = [](const std::string& text) {
        const std::string prefix = "Acceptance of Terms of Use, Privacy Policy and Cookies on: ";
        const std::string form = "dddd-dd-dd dd:dd:dd";
        // The length is compared first, so the loop below can index the text by the form's
        // positions without running past its end.
        if (text.size() != prefix.size() + form.size() || text.rfind(prefix, 0) != 0) return false;
        for (std::size_t i = 0; i < form.size(); ++i) {
            char c = text[prefix.size() + i];
            // A 'd' in the form stands for one digit and any other character must match itself:
            // the form's index 4 needs '-', index 10 a space and index 13 ':'.
            if (form[i] == 'd' ? (c < '0' || c > '9') : c != form[i]) return false;
        }
        return true;
    };
    EXPECT_TRUE(stamped(line)) << line;
    std::tm when{};
    // Parsing starts right behind the fixed wording. A null result stops the test, since there
    // would be no time to compare.
    ASSERT_NE(strptime(line.c_str() + ManagerOpenScript::kTermsLine.size(), "%Y-%m-%d %H:%M:%S", &when),
              nullptr);
    // With -1, mktime works out itself whether daylight saving applies. The 0 from the zeroed
    // struct would claim standard time and put a summer run an hour off, far outside the 5
    // seconds.
    when.tm_isdst = -1;
    EXPECT_NEAR(static_cast<double>(std::mktime(&when)), static_cast<double>(before), 5);
    EXPECT_EQ(storedRecord()["dataTermConsent"], line);
    EXPECT_FALSE(shown("Canvas/TermsPanel"));
    EXPECT_TRUE(opening().onPlanetAnim);
}

TEST_F(OpenMenu, ThePrivacyMailLinkIsEncodedAndAnAddressThatWouldAddToItIsRefused) {
    EXPECT_EQ(
        ManagerOpenScript::privacyMailLink("privacy@zentharo.example"),
        "mailto:privacy@zentharo.example?subject=Subject%20of%20the%20email&body=Body%20of%20the%20email");
    // These addresses would change the link and not just its recipient: '?' and '&' bring in
    // further fields, '%' brings its own encoding and a line break could start another header. The
    // refusal is an empty link, which is also the answer to an empty address.
    for (const char* bad :
         {"a@b.example?cc=x@y", "a@b.example&bcc=x", "a%40b.example", "a@b\r\nBcc: x", "a@b\n", ""})
        EXPECT_EQ(ManagerOpenScript::privacyMailLink(bad), "") << bad;
    toMenu();
    toAccountPanel();
    tap("Canvas/AccountPanel/ButtonMail");
    // A headless run logs the link instead of opening it, so the log is where the test sees what
    // the button did.
    EXPECT_TRUE(logged(
        "link (not opened in a headless run): "
        "mailto:privacy@zentharo.example?subject=Subject%20of%20the%20email&body=Body%20of%20the%20email"));
    // The address is replaced in the running scene, so the second tap shows that the button goes
    // through the same refusal as the direct calls above.
    opening().emailVantorPrivacy = "a@b.example?bcc=everyone@x";
    tap("Canvas/AccountPanel/ButtonMail");
    EXPECT_TRUE(loggedStartingWith("privacy mail link refused"));
}

TEST_F(OpenMenu, PageAddressesAreHttpsFromTheData) {
    firstRunToNickname();
    opening().NickNameOpenPanel();
    // Accepting the terms closed this panel, so it is shown again by hand to reach its three link
    // buttons.
    at("Canvas/TermsPanel")->setActive(true);
    tap("Canvas/TermsPanel/ButtonPrivacy");
    tap("Canvas/TermsPanel/ButtonCookies");
    tap("Canvas/TermsPanel/ButtonTerms");
    for (const char* page : {"privacy", "cookies", "terms"})
        EXPECT_TRUE(
            logged(std::string("link (not opened in a headless run): https://zentharo.example/") + page));
    // A page that is not https:// is refused when the data loads.
    for (const char* fields :
         {R"("url_link_Privacy_Policy": "http://x.example", "url_link_Cookie_Policy": "https://x.example",
             "url_link_Terms_Of_Service": "https://x.example")",
          R"("url_link_Privacy_Policy": "https://x.example", "url_link_Cookie_Policy": "file:///etc/passwd",
             "url_link_Terms_Of_Service": "https://x.example")"}) {
        h.world().content().addScene("BadPages", std::string(R"({"objects": [{"name": "Links", "components": [
            {"component": "URL_Privacy", "fields": {)") +
                                                     fields + "}}]}]}");
        EXPECT_FALSE(h.world().loadScene("BadPages"));
        EXPECT_TRUE(loggedStartingWith("scene load: \"BadPages\" refused"));
    }
}

// Covers both ends of the scroll: closed on the way down, where the panel must start over from the
// top next time, and left open until the scroll ends by itself.
TEST_F(OpenMenu, TheCreditsScrollDownFromTheTopAndCloseBackToIt) {
    toMenu();
    tap("Canvas/PanelMenu/ButtonCredits");
    EXPECT_GT(credits().verticalPosition(), 0.999f) << "from the top";
    seconds(10);
    // From 1 to 0.7 in 10 seconds is 0.03 a second, or 0.0005 a frame, so the tolerance allows
    // about four frames of drift.
    EXPECT_NEAR(credits().verticalPosition(), 0.7f, 0.002f);
    tap("Canvas/CreditsPanel/ButtonBack");
    frames(1);
    EXPECT_FALSE(shown("Canvas/CreditsPanel"));
    // Closing must both stop the routine and put the position back. A routine left running would
    // go on moving the hidden list, and the next opening would not begin at the top.
    EXPECT_FLOAT_EQ(credits().verticalPosition(), 1);
    EXPECT_FALSE(opening().isRoutineRunning(engine::Name("ScrollCreditText")));
    tap("Canvas/PanelMenu/ButtonCredits");
    seconds(33);
    // At 0.03 a second, 33 seconds would bring the position to 0.01. It stays between 0.04 and
    // 0.05 instead, because the scroll ends by itself just past 0.05, after about 31.7 seconds.
    EXPECT_LT(credits().verticalPosition(), 0.05f);
    EXPECT_GT(credits().verticalPosition(), 0.04f);
    EXPECT_FALSE(opening().isRoutineRunning(engine::Name("ScrollCreditText")));
}

TEST_F(OpenMenu, StartPlaysTheLeavingMusicAndLoadsIntroThroughTheLoadingScreen) {
    toMenu();
    tap("Canvas/PanelMenu/ButtonStart");
    // The clock is stopped from the tap on, yet Intro has to be reached within the 90 frames
    // stepped below.
    EXPECT_FLOAT_EQ(h.world().time().timeScale(), 0);
    EXPECT_TRUE(shown("Canvas/LoadingScreen/Panel"));
    // The routine that changes the clips has to end here, or its next turn would replace the
    // leaving music.
    EXPECT_FALSE(opening().isRoutineRunning(engine::Name("MusicBk")));
    auto* music = at("ManagerOpenScript")->getComponent<engine::audio::SoundSource>();
    EXPECT_EQ(music->clip.name(), "open_outro");
    frames(90);
    EXPECT_EQ(h.world().sceneName(), "Intro");
}

TEST_F(OpenMenu, TheMusicPlaysItsThreeClipsInTurnAndStartsOver) {
    open();
    auto* music = at("ManagerOpenScript")->getComponent<engine::audio::SoundSource>();
    const auto& clips = opening().musicBk;
    // The test stops here on any other count, because the waits below index clips 0 to 2.
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(music->clip.name(), "open_theme");
    EXPECT_TRUE(music->isPlaying());
    // Each wait ends on the first frame at or past it.
    const double turns[] = {clips[0].length() - 0.6, clips[1].length(), clips[2].length()};
    const char* next[] = {"menu_theme", "open_outro", "open_theme"};
    for (int i = 0; i < 3; ++i) {
        // A wait of 9.4 seconds is 564 frames. Taking off 1e-6 before rounding up keeps a
        // floating-point excess such as 564.0000000001 from becoming 565.
        int waitFrames = static_cast<int>(std::ceil(turns[i] * 60 - 1e-6));
        // The clip is checked one frame before the change and again on the frame of the change,
        // which pins the turn to a single frame. The next wait is counted from that frame, so
        // rounding does not add up over the turns.
        frames(waitFrames - 1);
        EXPECT_NE(music->clip.name(), next[i]) << i;
        frames(1);
        EXPECT_EQ(music->clip.name(), next[i]) << i;
    }
}

TEST_F(OpenMenu, MeteorsComeFromEitherSideAndDriftDownAndAway) {
    open();
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen;  // by handle: index and generation
    // The one made as the scene started has moved already: the checks are for those seen as they are made.
    for (engine::Object* o : h.world().objects())
        seen.insert({o->handleId().index, o->handleId().generation});
    int meteors = 0, asteroids = 0, most = 0;
    // Forty seconds at 60 frames a second, stepped singly so that each new object is examined in
    // the frame it first appears.
    for (int f = 0; f < 40 * 60; ++f) {
        frames(1);
        int live = 0;
        for (engine::Object* o : h.world().objects()) {
            bool big = o->name() == engine::Name("MeteorOpen");
            if (!big && o->name() != engine::Name("AsteroidOpen")) continue;
            if (o->isTemplate()) continue;
            // Counted before the test for new ones, so this is the number alive in this frame, old
            // and new together.
            ++live;
            // insert reports false for a handle seen before. The checks below hold for the
            // starting position, so an object that has already drifted must not reach them.
            if (!seen.insert({o->handleId().index, o->handleId().generation}).second) continue;
            (big ? meteors : asteroids) += 1;
            SCOPED_TRACE(big ? "meteor" : "asteroid");
            // The sign of the travel direction: an object on the left at x = -4 gets 1, is turned
            // 45 degrees and moves right; one at x = 4 gets -1, is turned -45 degrees and moves
            // left. Multiplying by it lets one set of checks serve both sides.
            float side = o->transform().position().x < 0 ? 1.0f : -1.0f;
            EXPECT_FLOAT_EQ(o->transform().position().x, -4 * side);
            EXPECT_LE(std::abs(o->transform().position().y), 4.5f);
            EXPECT_FLOAT_EQ(o->transform().rotation(), 45 * side);
            float scale = o->transform().localScale().x;
            EXPECT_GE(scale, big ? 0.25f : 0.1f);
            EXPECT_LE(scale, big ? 0.85f : 0.55f);
            engine::Vec2 v = o->getComponent<engine::Body>()->velocity;
            float speed = v.length();
            EXPECT_GE(speed, big ? 3 : 2);
            EXPECT_LE(speed, big ? 8 : 5);
            EXPECT_GT(v.x * side, 0) << "away from its side";
            EXPECT_LT(v.y, 0) << "and down";
        }
        // The highest number alive in any one frame. It would keep growing over the forty seconds
        // if objects that had left the view were not removed.
        most = std::max(most, live);
    }
    EXPECT_GT(meteors, 0);
    EXPECT_GT(asteroids, 0);
    EXPECT_LT(most, 10) << "the ones that left the view are gone";
}

// What account deletion is asked to do, and what it reports.
struct Deletion {
    const char* name;
    // The toggles to tap. The deletion works through them in this order, data, account, page, and
    // stops at the first failure.
    bool data, account, page;
    // The service call made to fail, or nullopt for a run without a fault.
    std::optional<engine::services::Call> failing;
    const char* report;
};

class AccountDeletion : public OpenMenu, public ::testing::WithParamInterface<Deletion> {};

// Chooses the options, confirms, and compares the report with what really happened to the data,
// the session, the login kind and the page. The expected state is worked out from the options and
// the fault, so a new case in the table needs no new checks here as long as the order of the steps
// holds.
TEST_P(AccountDeletion, DoesWhatItSaysAndSaysWhatItDid) {
    const Deletion& d = GetParam();
    toMenu();
    std::string player = online().auth().playerId();
    toAccountPanel();
    tap("Canvas/AccountPanel/ButtonDelete");
    ASSERT_TRUE(shown("Canvas/DeleteAccountPanel"));
    if (d.data) tap("Canvas/DeleteAccountPanel/ToggleData");
    if (d.account) tap("Canvas/DeleteAccountPanel/ToggleAccount");
    if (d.page) tap("Canvas/DeleteAccountPanel/TogglePlayerAccount");
    // Set only now, after the sign-in and the menu, so that the deletion is the first to meet the
    // fault.
    if (d.failing) online().setFault(*d.failing, engine::services::ErrorKind::Other);
    tap("Canvas/DeleteAccountPanel/ButtonConfirm");
    frames(4);
    EXPECT_FALSE(shown("Canvas/DeleteAccountPanel"));
    EXPECT_TRUE(shown("Canvas/ErrorPanel"));
    EXPECT_EQ(text("Canvas/ErrorPanel/Message"), d.report);
    // The faults are lifted before the checks below, which save and load through the same
    // services.
    online().setFault(engine::services::Call::CloudDelete, std::nullopt);
    online().setFault(engine::services::Call::DeleteAccount, std::nullopt);

    // The data goes first, so a later failure does not bring it back: in AccountFails the data is
    // gone while the account stays.
    bool dataGone = d.data && d.failing != engine::services::Call::CloudDelete &&
                    d.failing != engine::services::Call::UpdatePlayerName;
    // The account comes after the data, so a fault in either step keeps it. In DataFails neither
    // is deleted.
    bool accountGone = d.account && !d.failing;
    EXPECT_EQ(online().auth().isSignedIn(), !accountGone);
    EXPECT_EQ(online().auth().sessionTokenExists(), !accountGone) << "the deleted player's session goes";
    EXPECT_EQ(prefs().has("LoginType"), !accountGone);
    EXPECT_EQ(logged("link (not opened in a headless run): https://zentharo.example/account/delete"),
              d.page && !d.failing);
    EXPECT_EQ(opening().accountDelete, dataGone || accountGone);
    // With the account gone nobody is signed in, so the checks on the stored record run only when
    // the player is still there.
    if (!accountGone) {
        auto stored = storedRecord();
        EXPECT_EQ(stored.is_null(), dataGone);
        // Nothing later in this run writes the deleted record back.
        record().coinsCount = 123;
        // Two ways of saving are tried, this direct call and the quit below. After a data deletion
        // both must leave the store empty; in PageOnly and DataFails the record has to remain.
        record().SaveDataGameCloud();
        tap("Canvas/ErrorPanel/ButtonBack");
        EXPECT_TRUE(shown("Canvas/AccountPanel"));
        opening().QuitApplication();
        frames(1);
        EXPECT_EQ(storedRecord().is_null(), dataGone);
    }
}

// The first four cases succeed and report one line for each chosen option. The last two choose
// everything and fail part way: the report keeps the lines of the steps already done and ends with
// the failure, and the page is not opened.
const Deletion kDeletions[] = {
    {"DataOnly", true, false, false, std::nullopt, "GAME DATA DELETED!"},
    {"AccountOnly", false, true, false, std::nullopt, "ELIMINATED VANTOR ACCOUNT!"},
    {"PageOnly", false, false, true, std::nullopt, "ACCOUNT DELETION PAGE OPENED!"},
    {"All", true, true, true, std::nullopt,
     "GAME DATA DELETED!\nELIMINATED VANTOR ACCOUNT!\nACCOUNT DELETION PAGE OPENED!"},
    {"DataFails", true, true, true, engine::services::Call::CloudDelete,
     "Failed to delete: other error: injected other fault in cloudSave.delete"},
    {"AccountFails", true, true, true, engine::services::Call::DeleteAccount,
     "GAME DATA DELETED!\nFailed to delete: other error: injected other fault in auth.deleteAccount"},
};

// The result becomes part of the test's name, where googletest accepts only letters, digits and
// underscores, so a case name must not hold spaces or dashes.
std::string deletionName(const ::testing::TestParamInfo<Deletion>& p) {
    return p.param.name;
}

INSTANTIATE_TEST_SUITE_P(Options, AccountDeletion, ::testing::ValuesIn(kDeletions), deletionName);

TEST_F(OpenMenu, DeletionNeedsASignedInPlayerAndAnOption) {
    toMenu();
    toAccountPanel();
    tap("Canvas/AccountPanel/ButtonDelete");
    frames(1);
    EXPECT_FALSE(interactable("Canvas/DeleteAccountPanel/ButtonConfirm")) << "no option chosen";
    // Called directly, past the disabled button: the method has to check the conditions itself,
    // and the panel stays open with no report.
    opening().DeleteAccountPlayer();
    frames(2);
    EXPECT_TRUE(shown("Canvas/DeleteAccountPanel"));
    EXPECT_FALSE(shown("Canvas/ErrorPanel"));

    tap("Canvas/DeleteAccountPanel/ToggleData");
    EXPECT_TRUE(interactable("Canvas/DeleteAccountPanel/ButtonConfirm"));
    // An option is chosen by now, so the missing player is the one reason left for the button to
    // go off.
    online().auth().signOut(false);
    frames(1);
    EXPECT_FALSE(interactable("Canvas/DeleteAccountPanel/ButtonConfirm")) << "nobody signed in";
    opening().DeleteAccountPlayer();
    frames(2);
    EXPECT_TRUE(shown("Canvas/DeleteAccountPanel"));
    EXPECT_FALSE(opening().accountDelete);
    // A player is signed in again before the stored record is looked at.
    wait(online().auth().signInAnonymously());
    EXPECT_FALSE(storedRecord().is_null()) << "nothing was deleted";
}

// The ways out of the menu scene; each must save the record before the game ends.
enum class Exit { BackKey, ExitButton, ErrorPanelClose };

class Quitting : public OpenMenu, public ::testing::WithParamInterface<Exit> {};

TEST_P(Quitting, SavesTheRecordAndTheSaveIsOnDiskWhenTheGameEnds) {
    toMenu();
    record().coinsCount = 77;
    switch (GetParam()) {
        case Exit::BackKey:
            backKey();
            break;
        case Exit::ExitButton:
            tap("Canvas/PanelMenu/ButtonExit");
            break;
        case Exit::ErrorPanelClose:
            // No error has happened here, so the panel is shown by hand to reach its close button.
            at("Canvas/ErrorPanel")->setActive(true);
            tap("Canvas/ErrorPanel/ButtonClose");
            break;
    }
    EXPECT_TRUE(engine::application::quitRequested());
    EXPECT_TRUE(online().settle(engine::application::kQuitWaitSeconds));  // what the quit waits for
    EXPECT_EQ(storedRecord()["coinsData"], 77);
}

INSTANTIATE_TEST_SUITE_P(Exits, Quitting,
                         ::testing::Values(Exit::BackKey, Exit::ExitButton, Exit::ErrorPanelClose));

TEST_F(OpenMenu, TheBackKeyBeforeTheRecordIsOnQuitsWithoutSaving) {
    openToSignInPanel();
    backKey();
    EXPECT_TRUE(engine::application::quitRequested());
    // Neither message may appear: a save that was tried and turned down would log the second one,
    // so their absence shows that quitting did not even attempt it.
    EXPECT_FALSE(logged("Saved dataGame"));
    EXPECT_FALSE(loggedStartingWith("Saved dataGame skipped"));
}

}  // namespace
