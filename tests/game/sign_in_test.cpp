// Signing in and linking: the error texts of every call, the player-account sign-in, which flow answers a
// signed-in event, linking, signing out and the account panel's lines.
#include "engine/services/faults.h"
#include "game/frontend/Ads/LinkVantorPlayerAccount.h"
#include "game/frontend/GoogleUserProfile.h"
#include "game/frontend/ServiceErrorText.h"
#include "game/frontend/URL_Privacy.h"
#include "tests/game/open_fixture.h"

namespace {

using engine::services::Call;
using engine::services::ErrorKind;
using game::VantorAuthentication;

// Taps its way through the opening scene's sign-in and account panels and checks what each step
// leaves on the panels, in the log, in the preferences and in the online services. Faults are
// injected as late as the step under test allows, so that the way there is not hit by them. The
// player account's consent and the sign-in to the game are two steps: the consent raises a
// signed-in event, and the flow that asked for it goes on to sign in or to link. Some tests put
// the services into a state directly and then open the scene on it.
class SignIn : public test::OpenSceneTest {
public:
    // From the menu to the link panel, through the player account's consent.
    void toLinkPanel() {
        toAccountPanel();
        tap("Canvas/AccountPanel/ButtonLink");
        ASSERT_TRUE(shown("Canvas/AccountPanel/LoginPlayerAccountPanel"));
        tap("Canvas/AccountPanel/LoginPlayerAccountPanel/ButtonLogin");
        frames(3);
        ASSERT_TRUE(shown("Canvas/AccountPanel/LinkAccountPanel"));
    }
};

// Where a failure happens, and which panel tells of it.
enum class Step { Start, GuestButton, AccountButton, LinkLogin, LinkButton };

// One row of the table below: the call that fails, how it fails, the step of the interface that
// reaches it and the text expected for it. The name becomes part of the test's name.
struct Failure {
    const char* name;
    Call call;
    ErrorKind kind;
    Step step;
    const char* prefix;  // before the error's own text
    // No row of the table gives a panel, so they all expect this one.
    const char* panel = "Canvas/AuthErrorPanel";
};

// The fixture is a gtest fixture already, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class FailedCall : public SignIn, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailedCall, ShowsItsTextOnItsPanel) {
    const Failure& f = GetParam();
    switch (f.step) {
        case Step::Start:
            // The services are initialised while the scene opens, so this fault has to be in place
            // before open().
            online().setFault(f.call, f.kind);
            open();
            seconds(3);
            break;
        case Step::GuestButton:
        case Step::AccountButton:
            openToSignInPanel();
            // Set only once the panel is up, so that the start-up runs without a fault and the
            // button's own call is the one to meet it.
            online().setFault(f.call, f.kind);
            tap(f.step == Step::GuestButton ? "Canvas/SignInPanel/ButtonAnonymous"
                                            : "Canvas/SignInPanel/ButtonPlayerAccount");
            seconds(2);
            break;
        case Step::LinkLogin:
            toMenu();
            toAccountPanel();
            tap("Canvas/AccountPanel/ButtonLink");
            online().setFault(f.call, f.kind);
            tap("Canvas/AccountPanel/LoginPlayerAccountPanel/ButtonLogin");
            frames(3);
            break;
        case Step::LinkButton:
            toMenu();
            toLinkPanel();
            // toLinkPanel() itself passes through the consent, so the fault waits until that is
            // over and only the link button's call is left to fail.
            online().setFault(f.call, f.kind);
            tap("Canvas/AccountPanel/LinkAccountPanel/ButtonLink");
            frames(3);
            break;
    }
    // The error is rebuilt from the same call and kind and put through the game's own errorText,
    // so a change to that wording does not break the table. The prefixes are fixed in the rows:
    // GuestRateLimit, for one, expects "Failed to authenticate: " followed by that text.
    std::string expected = f.prefix + game::errorText(engine::services::injectedError(f.call, f.kind));
    EXPECT_TRUE(shown(f.panel));
    EXPECT_EQ(text(std::string(f.panel) + "/Message"), expected);
    EXPECT_TRUE(logged(expected)) << "logged as it is shown";
}

// The prefix depends on the call as well as on the kind. A failed request reads "CommonErrorCodes:
// " for the consent, the token and the link, but "Failed to initialize Vantor Services: " at the
// start. For the consent, a validation error has no prefix of its own and gets the general sign-in
// text.
const Failure kFailures[] = {
    {"InitialiseRequest", Call::Initialize, ErrorKind::RequestFailed, Step::Start,
     "Failed to initialize Vantor Services: "},
    {"InitialiseOther", Call::Initialize, ErrorKind::Other, Step::Start,
     "Failed to initialize Vantor Services: "},
    {"GuestAuthentication", Call::SignInAnonymously, ErrorKind::Authentication, Step::GuestButton,
     "Failed to authenticate: "},
    {"GuestRateLimit", Call::SignInAnonymously, ErrorKind::RateLimit, Step::GuestButton,
     "Failed to authenticate: "},
    {"GuestName", Call::GetPlayerName, ErrorKind::RateLimit, Step::GuestButton,
     "Failed to retrieve player name: "},
    {"ConsentPlayerAccount", Call::StartPlayerAccountSignIn, ErrorKind::PlayerAccount, Step::AccountButton,
     "PlayerAccountsErrorCodes: "},
    {"ConsentRequest", Call::StartPlayerAccountSignIn, ErrorKind::RequestFailed, Step::AccountButton,
     "CommonErrorCodes: "},
    {"ConsentValidation", Call::StartPlayerAccountSignIn, ErrorKind::Validation, Step::AccountButton,
     "Failed to sign in with Vantor Player Account: "},
    {"TokenAuthentication", Call::SignInWithPlayerAccount, ErrorKind::Authentication, Step::AccountButton,
     "AuthenticationErrorCodes: "},
    {"TokenRequest", Call::SignInWithPlayerAccount, ErrorKind::RequestFailed, Step::AccountButton,
     "CommonErrorCodes: "},
    {"TokenOther", Call::SignInWithPlayerAccount, ErrorKind::Other, Step::AccountButton,
     "Failed to sign in with Vantor Player Account: "},
    {"LinkConsentPlayerAccount", Call::StartPlayerAccountSignIn, ErrorKind::PlayerAccount, Step::LinkLogin,
     "PlayerAccountsErrorCodes: "},
    {"LinkConsentRequest", Call::StartPlayerAccountSignIn, ErrorKind::RequestFailed, Step::LinkLogin,
     "CommonErrorCodes: "},
    {"LinkAuthentication", Call::LinkWithPlayerAccount, ErrorKind::Authentication, Step::LinkButton,
     "AuthenticationErrorCodes: "},
    {"LinkRequest", Call::LinkWithPlayerAccount, ErrorKind::RequestFailed, Step::LinkButton,
     "CommonErrorCodes: "},
};

// gtest puts the returned text into the test's name, so each row needs a different name made of
// letters, digits or underscores.
std::string failureName(const ::testing::TestParamInfo<Failure>& p) {
    return p.param.name;
}

INSTANTIATE_TEST_SUITE_P(Calls, FailedCall, ::testing::ValuesIn(kFailures), failureName);

TEST_F(SignIn, AFailedInitialisationRoutesNowhere) {
    online().setFault(Call::Initialize, ErrorKind::RequestFailed);
    open();
    seconds(5);
    // These are the places the opening could lead on to; none may show when the services never
    // started.
    for (const char* p : {"Canvas/SignInPanel", "Canvas/InternetPanel", "Canvas/TermsPanel"})
        EXPECT_FALSE(shown(p)) << p;
    EXPECT_FALSE(VantorAuthentication::isInitializeVantorServices);
}

TEST_F(SignIn, AFailedNameReadStillSignsInAndLeavesTheLinesAlone) {
    openToSignInPanel();
    // The same call fails in the table's GuestName row, which checks the message; here the point
    // is that the sign-in goes on to the terms and the login type is stored.
    online().setFault(Call::GetPlayerName, ErrorKind::Other);
    tap("Canvas/SignInPanel/ButtonAnonymous");
    EXPECT_TRUE(stepUntilShown("Canvas/TermsPanel"));
    EXPECT_EQ(loginType(), "Anonymous");
    EXPECT_EQ(text("Canvas/AccountPanel/Nickname"), "NICKNAME:") << "the scene's own text";
}

TEST_F(SignIn, ALinkCheckThatFailsSaysSoOnTheManagersPanel) {
    openToSignInPanel();
    // Not a row of the table because this failure is told on Canvas/ErrorPanel, not on the
    // sign-in's own error panel, and in a sentence of its own.
    online().setFault(Call::GetPlayerInfo, ErrorKind::RequestFailed);
    tap("Canvas/SignInPanel/ButtonAnonymous");
    seconds(1.5);
    EXPECT_TRUE(shown("Canvas/ErrorPanel"));
    EXPECT_EQ(text("Canvas/ErrorPanel/Message"),
              "Error checking connection: injected requestFailed fault in auth.getPlayerInfo");
}

TEST_F(SignIn, GetPlayerNameKeepsWhatComesBeforeTheFirstHash) {
    struct Case {
        const char* service;
        const char* shown;
    };
    // "A#b#9" tells the first hash from the last: cutting at the last would give "A#b". A name
    // without a hash stays whole, and one that starts with it becomes empty.
    for (Case c :
         {Case{"Ace#1234", "Ace"}, Case{"Ace", "Ace"}, Case{"A#b#9", "A"}, Case{"#12", ""}, Case{"", ""}})
        EXPECT_EQ(VantorAuthentication::GetPlayerName(c.service), c.shown) << c.service;
    // On the account panel: the service's name, cut.
    signIn();
    wait(online().auth().updatePlayerName("Ace"));
    prefs().setString("LoginType", "Anonymous");
    open();
    seconds(0.5);
    EXPECT_EQ(text("Canvas/AccountPanel/Nickname"), "NICKNAME: Ace");
}

TEST_F(SignIn, APlayerAccountSignsInThroughItsConsentAndNoTokenIsEverShown) {
    openToSignInPanel();
    tap("Canvas/SignInPanel/ButtonPlayerAccount");
    // The button goes off with the press and is found on again below, after the sign-in has gone
    // through; a consent that fails gives it back too, as the next test shows.
    EXPECT_FALSE(interactable("Canvas/SignInPanel/ButtonPlayerAccount"));
    frames(3);
    EXPECT_TRUE(logged("player-account sign-in approved (no window to ask)"));
    EXPECT_EQ(countLogged("Entrato in SignInPlayer"), 1);
    EXPECT_TRUE(online().auth().isSignedIn());
    EXPECT_EQ(loginType(), "VantorPlayerAccount");
    EXPECT_EQ(text("Canvas/AccountPanel/Login"), "LOGIN: Vantor Player Account");
    EXPECT_TRUE(game::GoogleUserProfile::Instance->_isPlayerAccountAuthentication);
    EXPECT_TRUE(stepUntilShown("Canvas/TermsPanel")) << "a new player";
    seconds(1);
    EXPECT_TRUE(interactable("Canvas/SignInPanel/ButtonPlayerAccount"));

    const std::string token = online().playerAccounts().accessToken();
    // An empty token would make the searches below meaningless, as find() on an empty string
    // returns 0 for whatever line it is given.
    ASSERT_FALSE(token.empty());
    for (const auto& line : h.log().texts())
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    for (auto* label : h.world().findAll<engine::ui::Label>(true))
        EXPECT_EQ(label->text.find(token), std::string::npos) << label->object().path();
}

TEST_F(SignIn, ADeclinedConsentLetsThePlayerTryAgain) {
    openToSignInPanel();
    online().setFault(Call::StartPlayerAccountSignIn, ErrorKind::PlayerAccount);
    tap("Canvas/SignInPanel/ButtonPlayerAccount");
    frames(2);
    EXPECT_TRUE(shown("Canvas/AuthErrorPanel"));
    EXPECT_TRUE(interactable("Canvas/SignInPanel/ButtonPlayerAccount"));
    // A failed attempt stores no login type, so the preference still reads as unset.
    EXPECT_EQ(loginType(), "<none>");
}

TEST_F(SignIn, OnlyTheFlowThatAskedAnswersTheSignedInEvent) {
    toMenu();
    auto& link = *game::LinkVantorPlayerAccount::Instance;
    // Two presses before the consent comes back: one link sign-in, and none of the sign-in button's.
    link.LinkVantorPlayerAcc();
    link.LinkVantorPlayerAcc();
    frames(3);
    EXPECT_EQ(countLogged("Entrato in SignInPlayerLink"), 1);
    // This text is also the start of the link flow's line, which was logged once, so the count has
    // to be of whole lines for 0 to be right here.
    EXPECT_EQ(countLogged("Entrato in SignInPlayer"), 0);
    EXPECT_TRUE(link.isSignedInPlayerAccount);
    EXPECT_EQ(prefs().getString("LinkType"), "Anonymous - Link VPA");
    EXPECT_EQ(opening().linkType, "Anonymous - Link VPA");

    // The services started again register nothing more: the sign-in button's consent signs in once.
    online().playerAccounts().signOut();
    online().auth().signOut(false);
    // Runs the start-up a second time in the same scene. Were the signed-in handler registered
    // again with it, the one consent below would be answered twice and the count would be 2.
    auth().startRoutine("InitializeVantorServices", auth().InitializeVantorServices());
    frames(2);
    auth().InitSignIn();
    frames(3);
    EXPECT_EQ(countLogged("Entrato in SignInPlayer"), 1);
    // Still the one from before: the link flow is in the scene and hears the event too, but it did
    // not ask this time.
    EXPECT_EQ(countLogged("Entrato in SignInPlayerLink"), 1);
}

TEST_F(SignIn, TheHandlersGoWithTheScene) {
    toMenu();
    game::LinkVantorPlayerAccount::Instance->LinkVantorPlayerAcc();
    frames(3);
    ASSERT_TRUE(h.loadScene("Worlds"));
    online().playerAccounts().signOut();
    // Raises the signed-in event with the opening scene gone. The link count of 1 dates from
    // before the load; a handler left behind would add to one of the two counts and would work on
    // objects that no longer exist.
    wait(online().playerAccounts().startSignIn());
    frames(2);
    EXPECT_EQ(countLogged("Entrato in SignInPlayerLink"), 1);
    EXPECT_EQ(countLogged("Entrato in SignInPlayer"), 0);
}

TEST_F(SignIn, LinkingTiesTheAccountAndTheLinkButtonGoesOff) {
    toMenu();
    EXPECT_TRUE(interactable("Canvas/AccountPanel/ButtonLink"));
    toLinkPanel();
    tap("Canvas/AccountPanel/LinkAccountPanel/ButtonLink");
    frames(3);
    EXPECT_TRUE(logged("Link is successful."));
    EXPECT_FALSE(shown("Canvas/AccountPanel/LinkAccountPanel"));
    EXPECT_FALSE(interactable("Canvas/AccountPanel/ButtonLink"));
}

TEST_F(SignIn, AnAccountOfAnotherPlayerIsNotLinked) {
    // The player account belongs to a first player...
    signIn();
    wait(online().playerAccounts().startSignIn());
    // Has to succeed, or the account would still be free and the second player's link further down
    // would go through.
    ASSERT_TRUE(wait(online().auth().linkWithPlayerAccount(online().playerAccounts().accessToken())).ok());
    online().playerAccounts().signOut();
    // Passes true where the other tests pass false, because the next sign-in must make a different
    // player and not resume this one.
    online().auth().signOut(true);
    // ...and a second one tries to link it.
    toMenu();
    toLinkPanel();
    tap("Canvas/AccountPanel/LinkAccountPanel/ButtonLink");
    frames(3);
    EXPECT_EQ(text("Canvas/AuthErrorPanel/Message"),
              "This user is already linked with another account. Log in instead: 5");
    // The log line ends in a full stop where the panel's text ends in a number, so the two are
    // checked apart, unlike the table's failures, which are logged as shown.
    EXPECT_TRUE(logged("This user is already linked with another account. Log in instead."));
    // The link panel closes on a refusal just as it does after a successful link.
    EXPECT_FALSE(shown("Canvas/AccountPanel/LinkAccountPanel"));
}

TEST_F(SignIn, TheLoginLineComesFromTheLinkedIdentitiesNotThePreference) {
    signIn();
    wait(online().playerAccounts().startSignIn());
    ASSERT_TRUE(wait(online().auth().linkWithPlayerAccount(online().playerAccounts().accessToken())).ok());
    // With a record stored the opening can go on to the menu; a player without one is sent to the
    // terms first.
    storeRecord();
    online().auth().signOut(false);
    // Set against the linked identity on purpose: were the line taken from the preference, it
    // would not name the player account.
    prefs().setString("LoginType", "Anonymous");
    open();
    ASSERT_TRUE(stepUntilShown("Canvas/PanelMenu"));
    EXPECT_EQ(text("Canvas/AccountPanel/Login"), "LOGIN: Vantor Player Account");
    EXPECT_FALSE(interactable("Canvas/AccountPanel/ButtonLink")) << "one identity is linked";
}

TEST_F(SignIn, SignOutLeavesThePlayerAccountOnlyWhenTheToggleSaysSo) {
    for (bool leaveAccount : {false, true}) {
        SCOPED_TRACE(leaveAccount ? "toggle on" : "toggle off");
        // The first pass comes in through the menu. The second finds the scene as the first
        // sign-out left it, with the sign-in panel up, and signs in from there.
        if (!game::ManagerOpenScript::instance) {
            toMenu();
        } else {
            tap("Canvas/SignInPanel/ButtonAnonymous");
            seconds(3);
            ASSERT_TRUE(online().auth().isSignedIn());
        }
        wait(online().playerAccounts().startSignIn());
        // Set by hand so that the check after the sign-out can tell a flag left alone from one
        // that was cleared.
        game::GoogleUserProfile::Instance->_isPlayerAccountAuthentication = true;
        toAccountPanel();
        if (leaveAccount) tap("Canvas/AccountPanel/ToggleSignOutAccount");
        tap("Canvas/AccountPanel/ButtonSignOut");
        EXPECT_FALSE(online().auth().isSignedIn());
        EXPECT_TRUE(online().auth().sessionTokenExists()) << "the stored session stays";
        // The service's state and the game's flag must agree: both stay true with the toggle off
        // and both turn false with it on.
        EXPECT_EQ(online().playerAccounts().isSignedIn(), !leaveAccount);
        EXPECT_EQ(game::GoogleUserProfile::Instance->_isPlayerAccountAuthentication, !leaveAccount);
        EXPECT_FALSE(game::GoogleUserProfile::Instance->_isSignInVantorAnonymous);
        // The toggle is off after both passes, so the choice to leave the account does not carry
        // over to the next sign-out.
        EXPECT_FALSE(
            at("Canvas/AccountPanel/ToggleSignOutAccount")->getComponent<engine::ui::Toggle>()->on());
        EXPECT_EQ(loginType(), "<none>");
        EXPECT_FALSE(shown("Canvas/AccountPanel"));
        EXPECT_TRUE(shown("Canvas/SignInPanel"));
        EXPECT_FALSE(recordOn()) << "the record waits for whoever signs in next";
    }
}

TEST_F(SignIn, AfterASignOutTheNextPlayerGetsTheirOwnRecord) {
    toMenu();
    // Makes sure there is a name to lose; without it the empty names below would prove nothing.
    ASSERT_EQ(record().namePlayer, "Ace");
    toAccountPanel();
    tap("Canvas/AccountPanel/ButtonSignOut");
    // Someone else signs in with the player account: a new player with no record.
    tap("Canvas/SignInPanel/ButtonPlayerAccount");
    EXPECT_TRUE(stepUntilShown("Canvas/TermsPanel"));
    EXPECT_EQ(record().namePlayer, "");
    // Memory and store are checked apart, since the old record could be cleared from memory and
    // still have been saved under the new player. The null check comes first because a missing
    // record has no name to read.
    auto stored = storedRecord();
    ASSERT_FALSE(stored.is_null());
    EXPECT_EQ(stored["namePlayerData"], "") << "the first player's record was not written here";
}

TEST_F(SignIn, TheAccountPortalOpensOnlyAnHttpsAddress) {
    toMenu();
    toAccountPanel();
    tap("Canvas/AccountPanel/ButtonPortal");
    EXPECT_TRUE(logged("link (not opened in a headless run): https://zentharo.example/account"));
    struct Case {
        const char* address;
        bool opens;
    };
    for (Case c : {Case{"https://zentharo.example/account", true}, Case{"http://zentharo.example", false},
                   Case{"mailto:a@b.example", false}, Case{"https://", false}, Case{"https://a b", false},
                   Case{"javascript:alert(1)", false}, Case{"", false}})
        EXPECT_EQ(game::URL_Privacy::isWebPage(c.address), c.opens) << c.address;
}

}  // namespace
