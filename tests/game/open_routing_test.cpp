// The opening scene's roads from the network check to the menu, the timings after a sign-in, and the waits
// for the record's check.
#include "engine/render/animator.h"
#include "tests/game/open_fixture.h"

namespace {

using engine::services::Call;
using engine::services::ErrorKind;
using game::GameManagerGlobal;

class OpenRouting : public test::OpenSceneTest {
public:
    struct Seen {
        bool signInPanel = false, internetPanel = false, terms = false;
    };
    // Runs the scene for s seconds, noting the panels that showed on the way.
    Seen run(double s) {
        Seen seen;
        // Sixty frames make a second, so run(12) steps 720 frames. They are stepped one by one so
        // that a panel shown for a single frame is still noted.
        for (int i = 0; i < s * 60; ++i) {
            frames(1);
            seen.signInPanel |= shown("Canvas/SignInPanel");
            seen.internetPanel |= shown("Canvas/InternetPanel");
            seen.terms |= shown("Canvas/TermsPanel");
        }
        return seen;
    }

    // Makes the store slow without loading the disk: one big value, then many reads of it queued ahead of
    // whatever comes next.
    void keepTheStoreBusy(int reads) {
        // The save is waited for, so the reads find the value, one megabyte long. The reads are
        // not waited for: they stay queued, and a request made afterwards has to wait behind them.
        wait(online().cloudSave().save({{"Filler", std::string(1 << 20, 'x')}}));
        for (int i = 0; i < reads; ++i)
            online().cloudSave().load({"Filler"});
    }
};

// One way through the opening: the state set up before the scene opens, and the panels and login
// kind expected after it.
struct Road {
    const char* name;
    // Runs before open(), because the scene decides its road from the services and preferences it
    // finds at the start.
    std::function<void(OpenRouting&)> prepare;
    // The first two tell whether the panel showed at any moment of the run; menu is the state at
    // its end, and the record is expected to be on exactly when the menu is reached.
    bool internet, signInPanel, menu;
    const char* loginTypeAfter;
};

class OpenRoad : public OpenRouting, public ::testing::WithParamInterface<Road> {};

TEST_P(OpenRoad, LeadsToItsPanelsAndLoginKind) {
    const Road& road = GetParam();
    road.prepare(*this);
    open();
    Seen seen = run(12);
    EXPECT_EQ(seen.internetPanel, road.internet);
    EXPECT_EQ(seen.signInPanel, road.signInPanel);
    // Holds for every road: those that reach the menu have a stored record behind them, and the
    // others stop before the terms.
    EXPECT_FALSE(seen.terms);
    EXPECT_EQ(shown("Canvas/PanelMenu"), road.menu);
    EXPECT_EQ(recordOn(), road.menu);
    EXPECT_EQ(loginType(), road.loginTypeAfter);
    if (road.menu) {
        EXPECT_EQ(text("Canvas/AccountPanel/Nickname"), "NICKNAME: Pilot") << "the generated name, cut at #";
        EXPECT_EQ(text("Canvas/AccountPanel/Login"), "LOGIN: Anonymous") << "no identity is linked";
        EXPECT_EQ(text("Canvas/AccountPanel/Id"), "ID: " + online().auth().playerId());
    }
}

// A stored session leads to the menu only together with a kind the scene accepts: with no kind, or
// with "Guest", the sign-in panel comes up and the stored kind is left as it was. A player already
// signed in needs no kind at all.
const Road kRoads[] = {
    Road{"Offline", [](OpenRouting& t) { t.online().setOffline(true); }, true, false, false, "<none>"},
    Road{"FirstSignIn", [](OpenRouting&) {}, false, true, false, "<none>"},
    Road{"SilentAnonymous", [](OpenRouting& t) { t.storedPlayer("Anonymous", true); }, false, false, true,
         "Anonymous"},
    Road{"SilentPlayerAccount", [](OpenRouting& t) { t.storedPlayer("VantorPlayerAccount", true); }, false,
         false, true, "VantorPlayerAccount"},
    Road{"StoredSessionWithoutKind", [](OpenRouting& t) { t.storedPlayer("", true); }, false, true, false,
         "<none>"},
    Road{"KindNeverStored", [](OpenRouting& t) { t.storedPlayer("Guest", true); }, false, true, false,
         "Guest"},
    Road{"ReturningSignedIn",
         [](OpenRouting& t) {
             // Signing in before the scene opens makes it find the player signed in already, and
             // the stored record spares that player the first run.
             t.signIn();
             t.storeRecord();
             t.prefs().setString("LoginType", "Anonymous");
         },
         false, false, true, "Anonymous"},
    Road{"ReturningWithoutKind",
         [](OpenRouting& t) {
             // As above but with no kind stored: the menu is still reached, and no kind is written
             // on the way.
             t.signIn();
             t.storeRecord();
         },
         false, false, true, "<none>"}};

std::string roadName(const ::testing::TestParamInfo<Road>& p) {
    return p.param.name;
}

INSTANTIATE_TEST_SUITE_P(Roads, OpenRoad, ::testing::ValuesIn(kRoads), roadName);

TEST_F(OpenRouting, OfflineTheCheckWaitsASecondAndNeverStartsTheServices) {
    online().setOffline(true);
    open();
    // The looks at 0.9 and 1.1 seconds bracket the one-second wait: the check's answer is logged
    // already, but the panel may show only at the second look.
    seconds(0.9);
    EXPECT_TRUE(logged("Connesso a internet: False"));
    EXPECT_FALSE(shown("Canvas/InternetPanel"));
    seconds(0.2);
    EXPECT_TRUE(shown("Canvas/InternetPanel"));
    // Neither an attempt nor a failure is logged, so the services were left alone and did not
    // merely fail quietly.
    EXPECT_FALSE(loggedStartingWith("VantorAuthentication.isInitializeVantorServices"));
    EXPECT_FALSE(loggedStartingWith("Failed to initialize"));
    // Back online, the retry routes the player.
    online().setOffline(false);
    tap("Canvas/InternetPanel/ButtonRetry");
    EXPECT_FALSE(shown("Canvas/InternetPanel"));
    // The retry goes through the same one-second wait before it routes the player.
    seconds(1.1);
    EXPECT_TRUE(shown("Canvas/SignInPanel"));
}

TEST_F(OpenRouting, AfterASignInTheRecordComesOnThenThePanelGoesThenTheTerms) {
    openToSignInPanel();
    signIn();
    std::uint64_t f0 = frame();
    opening().SignInClosePanel();
    // Zero means not seen yet. That works because a frame is stepped before each look, so the
    // earliest possible value is 1.
    std::uint64_t recordAt = 0, panelGoneAt = 0, termsAt = 0;
    for (int i = 0; i < 180 && !termsAt; ++i) {
        frames(1);
        if (!recordAt && recordOn()) recordAt = frame() - f0;
        if (!panelGoneAt && !shown("Canvas/SignInPanel")) panelGoneAt = frame() - f0;
        if (!termsAt && shown("Canvas/TermsPanel")) termsAt = frame() - f0;
    }
    // At 60 frames a second these are 1, 1.5 and 2 seconds after the sign-in. The exact counts fix
    // the order too: the record is on before the panel that hides the wait goes.
    EXPECT_EQ(recordAt, 60u);
    EXPECT_EQ(panelGoneAt, 90u);
    EXPECT_EQ(termsAt, 120u);
    EXPECT_FALSE(opening().isRoutineRunning(engine::Name("PlanetAnim")));
}

TEST_F(OpenRouting, APlayerWithANameAndAConsentGetsTheRevealThreeSecondsAfterTheSignIn) {
    openToSignInPanel();
    signIn();
    // Gives the player a name and a consent in the store, so the first run is skipped and the
    // reveal starts instead.
    storeRecord();
    std::uint64_t f0 = frame();
    opening().SignInClosePanel();
    auto* inside = at("Canvas/PanelInside")->getComponent<engine::render::Animator>();
    std::uint64_t planetAt = 0, insideAt = 0;
    for (int i = 0; i < 300 && !insideAt; ++i) {
        frames(1);
        if (!planetAt && opening().isRoutineRunning(engine::Name("PlanetAnim"))) planetAt = frame() - f0;
        if (!insideAt && inside->state() == engine::Name("PanelInsideOpen")) insideAt = frame() - f0;
    }
    // Three seconds for the planet and one more for the inside panel, counted from the sign-in.
    EXPECT_EQ(planetAt, 180u);
    EXPECT_EQ(insideAt, 240u);
    EXPECT_FALSE(shown("Canvas/TermsPanel"));
    // The title, the ship, then the buttons.
    EXPECT_TRUE(stepUntilShown("Canvas/ImageTitle", 2));
    EXPECT_FALSE(shown("Canvas/ImageShip"));
    EXPECT_TRUE(stepUntilShown("Canvas/ImageShip", 2));
    EXPECT_FALSE(shown("Canvas/PanelMenu"));
    EXPECT_TRUE(stepUntilShown("Canvas/PanelMenu", 1));
}

// The parameter is the stored login kind. Both kinds sign in silently through the same anonymous
// call, so one fault covers them.
class FailedSilentSignIn : public OpenRouting, public ::testing::WithParamInterface<const char*> {};

TEST_P(FailedSilentSignIn, DropsTheKindKeepsTheRecordOffAndOffersTheSignIn) {
    storedPlayer(GetParam(), true);
    // Set before the scene opens, because the silent sign-in starts without any tap.
    online().setFault(Call::SignInAnonymously, ErrorKind::Authentication);
    open();
    run(6);
    EXPECT_EQ(text("Canvas/AuthErrorPanel/Message"),
              "Failed to authenticate: authentication error 99: injected authentication fault in "
              "auth.signInAnonymously");
    EXPECT_TRUE(shown("Canvas/AuthErrorPanel"));
    // The kind is dropped, so the next start offers the sign-in panel instead of trying silently
    // again.
    EXPECT_EQ(loginType(), "<none>");
    EXPECT_TRUE(shown("Canvas/SignInPanel"));
    EXPECT_FALSE(recordOn());
    // This routine would go on to close the sign-in panel and switch the record on, which must not
    // happen without a player.
    EXPECT_FALSE(opening().isRoutineRunning(engine::Name("SignInClosePanelIenum")));
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailedSilentSignIn, ::testing::Values("VantorPlayerAccount", "Anonymous"));

TEST_F(OpenRouting, AFailedGuestSignInLetsThePlayerTryAgain) {
    openToSignInPanel();
    online().setFault(Call::SignInAnonymously, ErrorKind::RequestFailed);
    tap("Canvas/SignInPanel/ButtonAnonymous");
    frames(2);
    EXPECT_EQ(text("Canvas/AuthErrorPanel/Message"),
              "Failed to authenticate: requestFailed error: injected requestFailed fault in "
              "auth.signInAnonymously");
    // The button has to come back after the failure, or the player would be stuck on this panel.
    EXPECT_TRUE(interactable("Canvas/SignInPanel/ButtonAnonymous"));
    EXPECT_EQ(loginType(), "<none>");
    tap("Canvas/AuthErrorPanel/ButtonOk");
    EXPECT_FALSE(shown("Canvas/AuthErrorPanel"));

    online().setFault(Call::SignInAnonymously, std::nullopt);
    tap("Canvas/SignInPanel/ButtonAnonymous");
    // No frame is stepped after the tap, so the button must go off within the tap itself; a second
    // tap could otherwise start another sign-in.
    EXPECT_FALSE(interactable("Canvas/SignInPanel/ButtonAnonymous")) << "off while it signs in";
    EXPECT_TRUE(stepUntilShown("Canvas/TermsPanel"));
    EXPECT_EQ(loginType(), "Anonymous");
    EXPECT_TRUE(interactable("Canvas/SignInPanel/ButtonAnonymous"));
}

TEST_F(OpenRouting, TheFirstRunTestAndTheMenuWaitForTheRecordsCheck) {
    // A player whose stored record the check loads only after the store has written a backlog.
    openToSignInPanel();
    signIn();
    storeRecord();
    opening().SignInClosePanel();
    // The check's load is made about a second after the call above, when the record comes on, so
    // reads queued now are ahead of it.
    keepTheStoreBusy(20);
    bool terms = false, waiting = false, checked = true;
    for (int i = 0; i < 150; ++i) {
        h.frames(1);  // the store answers when it can
        terms |= shown("Canvas/TermsPanel");
        // Index 125 is the 126th frame, 2.1 seconds in: just past the two seconds after which the
        // waiting panel is due.
        if (i == 125) {
            checked = game::ManagerOpenScript::readyRecord() != nullptr;
            waiting = shown("Canvas/WaitingPanel");
        }
    }
    // On a fast disk the backlog may be finished by then. The waiting panel is expected only if
    // the check was seen still running.
    if (!checked) {
        EXPECT_TRUE(waiting) << "two seconds on, the check still runs: the waiting panel shows";
    }
    EXPECT_TRUE(stepUntilShown("Canvas/PanelMenu"));
    EXPECT_FALSE(terms || shown("Canvas/TermsPanel"))
        << "the stored consent was read, not the scene's values";
    EXPECT_FALSE(shown("Canvas/WaitingPanel"));
}

TEST_F(OpenRouting, AConsentGivenWhileTheRecordIsCheckedIsSavedAfterTheCheck) {
    openToSignInPanel();
    signIn();
    opening().switchRecordOn();  // the check starts; no answer can come before the next frame
    // Without a check under way the rest would prove nothing, so the test stops here if the record
    // is ready already.
    ASSERT_EQ(game::ManagerOpenScript::readyRecord(), nullptr);
    // The consent goes into the record while the stored one is still being checked, so it must
    // survive the check and be saved after it.
    opening().AcceptTermClosePanel();
    EXPECT_TRUE(shown("Canvas/NickNamePanel"));
    frames(10);
    auto stored = storedRecord();
    ASSERT_FALSE(stored.is_null());
    EXPECT_EQ(stored["dataTermConsent"].get<std::string>().rfind(game::ManagerOpenScript::kTermsLine, 0), 0u)
        << stored.dump();
    // The memory and the store must agree, which shows that the check did not put older values
    // over the new consent.
    EXPECT_EQ(record().dataTermConsent, stored["dataTermConsent"]);
}

TEST_F(OpenRouting, ComingBackSignedInToAFreshRecordStillRunsTheFirstRun) {
    // A run that signed in before the scene (no record checked yet): the record comes on here, and a new
    // player is asked for the terms rather than let into the menu.
    signIn();
    // A known kind and a signed-in player would lead straight to the menu if the record held a
    // consent; only the fresh record makes the difference here.
    prefs().setString("LoginType", "Anonymous");
    open();
    Seen seen = run(6);
    EXPECT_TRUE(recordOn());
    EXPECT_TRUE(seen.terms);
    EXPECT_FALSE(shown("Canvas/PanelMenu"));
}

}  // namespace
