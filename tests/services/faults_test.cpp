// Injected faults and the offline setting: each reaches the caller typed, with its message, before the call
// does anything; the command line sets them up.
#include <gtest/gtest.h>

#include "tests/services/service_fixture.h"

using namespace engine;
using namespace engine::services;

namespace {

// Makes the online services fail on purpose and checks what the caller gets back. Failures come
// from fault strings in the settings, from setFault and setOffline on a running instance, or from
// the run options handed to installOnlineServices. The tests compare the kind, code or message of
// the resulting ServiceError, and several then make a normal call to show that the failure left no
// trace. The fixture's expectOk and expectError step frames until a task is done, so each call has
// finished before the next one starts.
class FaultsTest : public test::ServiceTest {};

TEST_F(FaultsTest, EachInjectedKindReachesTheCallerTypedWithItsMessage) {
    struct Case {
        const char* setting;
        ErrorKind kind;
        // Only the authentication kind is expected to carry a code of its own; the other five
        // leave it at 0.
        int code;
    } cases[] = {
        {"cloudSave.load=validation", ErrorKind::Validation, 0},
        {"cloudSave.load=rateLimit", ErrorKind::RateLimit, 0},
        {"cloudSave.load=authentication", ErrorKind::Authentication, auth_code::kInjected},
        {"cloudSave.load=playerAccount", ErrorKind::PlayerAccount, 0},
        {"cloudSave.load=requestFailed", ErrorKind::RequestFailed, 0},
        {"cloudSave.load=other", ErrorKind::Other, 0},
    };
    for (const auto& c : cases) {
        auto s1 = settings();
        s1.faults = parseFaults({c.setting});
        // Starting stops and destroys the instance of the round before, so a reference to the
        // services must not outlive its round. The data folder is shared by all six rounds.
        auto& s = startServices(s1);
        expectOk(s.initialize());
        expectOk(s.auth().signInAnonymously());
        ServiceError e = expectError(s.cloudSave().load({"DataGame"}));
        EXPECT_EQ(e.kind, c.kind) << c.setting;
        EXPECT_EQ(e.code, c.code) << c.setting;
        // The message has to name the call as the setting spells it, the part before the equals
        // sign.
        EXPECT_NE(e.message.find("cloudSave.load"), std::string::npos) << e.message;
        expectOk(s.cloudSave().listKeys());  // only the named call fails
    }
}

TEST_F(FaultsTest, AFaultyCallChangesNothing) {
    auto& s = signedIn();
    expectOk(s.cloudSave().save({{"DataGame", 1}}));
    s.setFault(Call::CloudSave, ErrorKind::Other);
    s.setFault(Call::CloudDelete, ErrorKind::RateLimit);
    expectError(s.cloudSave().save({{"DataGame", 2}}));
    expectError(s.cloudSave().deleteKey("DataGame"));
    // Only the save fault is lifted; the delete fault stays set. The load then gives 1: the
    // refused save did not store 2, and the refused delete did not remove the key. Saving 3 shows
    // that the call works again once its fault is cleared.
    s.setFault(Call::CloudSave, std::nullopt);
    EXPECT_EQ(expectOk(s.cloudSave().load({"DataGame"})).at("DataGame"), 1);
    expectOk(s.cloudSave().save({{"DataGame", 3}}));

    s.setFault(Call::StartPlayerAccountSignIn, ErrorKind::PlayerAccount);
    int prompts = 0;
    // This prompt would consent at once, so a count of 0 means that the fault struck before the
    // player was asked. The lambda refers to a local of this test; TearDown takes it out again
    // with an empty prompt.
    setConsentPrompt([&](std::function<void(bool)> answer) {
        ++prompts;
        answer(true);
    });
    EXPECT_EQ(expectError(s.playerAccounts().startSignIn()).kind, ErrorKind::PlayerAccount);
    EXPECT_EQ(prompts, 0);  // a failing sign-in asks the player nothing
}

TEST_F(FaultsTest, OfflineEveryCallIsARequestFailureAndTheNetworkIsUnreachable) {
    // The world holds this instance, not the fixture's services pointer, so stopServices finds
    // nothing to stop at the end.
    auto& s = h.world().emplaceSystem<OnlineServices>(h.world(), settings());
    EXPECT_TRUE(engine::services::networkReachable());
    expectOk(s.initialize());
    expectOk(s.auth().signInAnonymously());
    s.setOffline(true);
    EXPECT_FALSE(engine::services::networkReachable());
    // Elements of a braced list are evaluated from left to right, so these calls run one at a
    // time, each waited for before the next.
    std::vector<ServiceError> errors = {
        expectError(s.initialize()),
        expectError(s.auth().getPlayerName()),
        expectError(s.auth().getPlayerInfo()),
        expectError(s.cloudSave().save({{"DataGame", 1}})),
        expectError(s.cloudSave().load({"DataGame"})),
        expectError(s.leaderboards().getScores("Leaderboard_Worlds_Zentharo")),
        expectError(s.playerAccounts().startSignIn()),
    };
    for (const auto& e : errors) {
        EXPECT_EQ(e.kind, ErrorKind::RequestFailed);
        EXPECT_EQ(e.message, "the network is unreachable");
    }
    EXPECT_EQ(s.state(), InitState::Initialized);  // a failed retry does not undo the first initialisation
    s.auth().signOut();                            // signing out needs no network
    EXPECT_FALSE(s.auth().isSignedIn());
    s.setOffline(false);
    // No second initialize is needed after coming back online, since the state stayed Initialized
    // throughout.
    expectOk(s.auth().signInAnonymously());
}

TEST_F(FaultsTest, SignedOutCallsAreAuthenticationErrorsAndUninitialisedOnesOthers) {
    auto& s = startServices();
    // Nobody is signed in here either, yet the kind is Other: missing initialisation is reported
    // ahead of the missing sign-in.
    ServiceError before = expectError(s.cloudSave().load({"DataGame"}));
    EXPECT_EQ(before.kind, ErrorKind::Other);
    EXPECT_EQ(before.message, "the online services are not initialised");

    expectOk(s.initialize());
    // The token for linking is made up, and still the expected code is kNotSignedIn, so the
    // sign-in is checked before the token is judged.
    std::vector<ServiceError> errors = {
        expectError(s.cloudSave().save({{"DataGame", 1}})),
        expectError(s.cloudSave().load({"DataGame"})),
        expectError(s.cloudSave().listKeys()),
        expectError(s.cloudSave().deleteKey("DataGame")),
        expectError(s.auth().getPlayerName()),
        expectError(s.auth().updatePlayerName("Pilot7")),
        expectError(s.auth().getPlayerInfo()),
        expectError(s.auth().deleteAccount()),
        expectError(s.auth().linkWithPlayerAccount("token")),
        expectError(s.leaderboards().addScore("Leaderboard_Worlds_Zentharo", 1)),
        expectError(s.leaderboards().getScores("Leaderboard_Worlds_Zentharo")),
        expectError(s.leaderboards().getPlayerScore("Leaderboard_Worlds_Zentharo")),
    };
    for (const auto& e : errors) {
        EXPECT_EQ(e.kind, ErrorKind::Authentication) << e.message;
        EXPECT_EQ(e.code, auth_code::kNotSignedIn);
    }
}

TEST_F(FaultsTest, TheCommandLineSetsFaultsOfflineAndTheDataFolder) {
    // The data folder is a process-wide setting that settingsFor reads, so the test puts it back
    // at its end; otherwise later tests would inherit this temporary folder.
    application::setDataFolder(data.path());
    RunOptions o;
    o.serviceFaults = {"cloudSave.load=rateLimit", "consent=decline"};
    o.offline = true;
    // The record has to be in the content before the install, because the portal address checked
    // below comes from it.
    h.world().content().addRecord("services", test::kServicesRecord);
    installOnlineServices(h.world(), o);
    EXPECT_FALSE(engine::services::networkReachable());
    EXPECT_EQ(online().playerAccounts().accountPortalAddress(), "https://accounts.example.org/portal");
    ServiceSettings s = settingsFor(h.world(), o);
    EXPECT_EQ(s.folder, data.path());
    EXPECT_EQ(s.faults.faults.at(Call::CloudLoad), ErrorKind::RateLimit);
    EXPECT_TRUE(s.faults.declineConsent);
    // This instance was installed through the options and is unknown to the fixture, so TearDown
    // would not stop it.
    stopOnlineServices(h.world());

    // One example for each way to be malformed: an unknown call, an unknown kind, no value at all,
    // and a consent value that is not accepted.
    for (std::string bad :
         {"cloudSave.lod=rateLimit", "cloudSave.load=slow", "cloudSave.load", "consent=yes"}) {
        o.serviceFaults = {bad};
        EXPECT_THROW(settingsFor(h.world(), o), std::invalid_argument) << bad;
    }
    // The last bad setting, consent=yes, would throw by itself and hide whether the record's
    // combine value is checked.
    o.serviceFaults.clear();
    h.world().content().addRecord("services", R"({"leaderboards": {"L": {"combine": "most"}}})");
    EXPECT_THROW(settingsFor(h.world(), o), std::invalid_argument);
    application::setDataFolder({});
}

}  // namespace
