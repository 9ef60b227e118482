// Signing in and out, the stored session, the player account with its consent step, linking, names, player
// info and account deletion.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "engine/core/describe.h"
#include "engine/services/database.h"
#include "tests/services/service_fixture.h"

using namespace engine;
using namespace engine::services;

namespace {

// Drives the sign-in side of the online services through their public calls and checks each
// outcome three ways: in the values returned, in the session.token file, and in the rows of the
// SQLite store. Most tests start an instance, initialize it, sign in, then start another on the
// same data folder to see what survived between runs. The token file and the store must agree,
// since a token signs a player in only if the store knows it. Tests that open or remove the store
// themselves stop the services first.
class Holder : public Component {};

// name + "#" + four digits, the name without "#" and not empty.
bool isNameWithDigits(const std::string& stored, const std::string& name = {}) {
    // The length test does most of the work: for "Pilot7#0042" the hash is at 6 and the size must
    // be 6 + 5 = 11, the sign and four characters.
    auto hash = stored.find('#');
    if (hash == std::string::npos || hash == 0 || stored.size() != hash + 5) return false;
    if (!name.empty() && stored.substr(0, hash) != name) return false;
    // The search starts just after the first "#", so a second "#" among the last four characters
    // counts as a non-digit and fails the name.
    return stored.find_first_not_of("0123456789", hash + 1) == std::string::npos;
}

// Adds to the service fixture the path of the session file and a two-step player-account sign-in.
// The path is worked out from the data folder on each call and says nothing about whether the file
// exists.
class AuthenticationTest : public test::ServiceTest {
protected:
    std::filesystem::path tokenFile() const { return data.path() / "session.token"; }

    // A player-account sign-in from scratch: consent, then the token.
    void signInWithPlayerAccount(OnlineServices& s) {
        // Consent has to come first: the access token handed to the sign-in below is read from the
        // player-account side once that reports itself signed in.
        expectOk(s.playerAccounts().startSignIn());
        ASSERT_TRUE(s.playerAccounts().isSignedIn());
        expectOk(s.auth().signInWithPlayerAccount(s.playerAccounts().accessToken()));
    }
};

TEST_F(AuthenticationTest, AStoredSessionSignsTheSamePlayerInUntilItIsCleared) {
    auto& s = startServices();
    expectOk(s.initialize());
    EXPECT_EQ(s.state(), InitState::Initialized);
    EXPECT_FALSE(s.auth().sessionTokenExists());
    expectOk(s.auth().signInAnonymously());
    ASSERT_TRUE(s.auth().isSignedIn());
    std::string first = s.auth().playerId();
    EXPECT_FALSE(first.empty());

    // The mask 0777 drops the file-type bits that stat returns in the same field, leaving the
    // permissions alone to compare.
    struct stat st {};
    ASSERT_EQ(::stat(tokenFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // the owner's only

    s.auth().signOut();  // keeps the stored session
    EXPECT_FALSE(s.auth().isSignedIn());
    EXPECT_TRUE(s.auth().playerId().empty());
    // An anonymous sign-in makes a new player only when no session is stored. Here the token is
    // still on disk, so the same id must come back.
    expectOk(s.auth().signInAnonymously());
    EXPECT_EQ(s.auth().playerId(), first);

    // A new instance finds the token but does not act on it: the session exists, yet nobody is
    // signed in until a sign-in is asked for.
    auto& later = startServices();
    expectOk(later.initialize());
    EXPECT_TRUE(later.auth().sessionTokenExists());
    EXPECT_FALSE(later.auth().isSignedIn());
    expectOk(later.auth().signInAnonymously());
    EXPECT_EQ(later.auth().playerId(), first);

    later.auth().signOut(true);  // forgets it
    EXPECT_FALSE(later.auth().sessionTokenExists());
    // Besides showing that the service has dropped the player, waiting for this answer puts a full
    // round trip between the sign-out and the look at the disk that follows.
    EXPECT_EQ(expectError(later.cloudSave().listKeys()).code, auth_code::kNotSignedIn);  // the service agrees
    EXPECT_FALSE(std::filesystem::exists(tokenFile()));
    expectOk(later.auth().signInAnonymously());
    EXPECT_NE(later.auth().playerId(), first);
}

TEST_F(AuthenticationTest, SigningInTwiceIsRefused) {
    auto& s = signedIn();
    ServiceError e = expectError(s.auth().signInAnonymously());
    EXPECT_EQ(e.kind, ErrorKind::Authentication);
    EXPECT_EQ(e.code, auth_code::kAlreadySignedIn);
}

// A token without a matching row must be an error, not a reason to make a new player, or a lost
// store would quietly cost the player the old identity.
TEST_F(AuthenticationTest, AStoredSessionTheStoreDoesNotKnowFailsTheSignInAndKeepsTheFile) {
    signedIn();
    stopServices();
    // Read before anything is touched, so that the comparison after the failed sign-ins can show
    // the file unchanged byte for byte.
    std::string token = test::readFile(tokenFile());
    std::filesystem::remove(data.path() / "online.sqlite3");  // the service lost its data; the file stayed
    // SQLite may keep recent commits in the write-ahead log beside the database, so the store is
    // only truly gone when its side files go with it.
    std::filesystem::remove(data.path() / "online.sqlite3-wal");
    std::filesystem::remove(data.path() / "online.sqlite3-shm");

    auto& s = startServices();
    expectOk(s.initialize());
    for (int attempt = 0; attempt < 2; ++attempt) {  // a second try makes no new player either
        ServiceError e = expectError(s.auth().signInAnonymously());
        EXPECT_EQ(e.kind, ErrorKind::Authentication);
        EXPECT_EQ(e.code, auth_code::kInvalidSessionToken);
        // The message has to name the file, because the player can only act on the error by
        // knowing which file is meant.
        EXPECT_NE(e.message.find(tokenFile().string()), std::string::npos) << e.message;
        EXPECT_FALSE(s.auth().isSignedIn());
    }
    EXPECT_EQ(test::readFile(tokenFile()), token);
    stopServices();
    Database db(data.path() / "online.sqlite3");
    // The error codes alone would not show a player row written before the failure, so the count
    // is taken from the store itself.
    Statement players(db, "SELECT COUNT(*) FROM players");
    ASSERT_TRUE(players.step());
    EXPECT_EQ(players.integer(0), 0);
}

// Loose rights are repaired rather than refused: the mode goes from 0644 back to 0600, one log
// line tells of it, and the token stays good for the same player.
TEST_F(AuthenticationTest, ASessionFileOthersCouldReadIsTightenedAndSignsThePlayerIn) {
    auto& first = signedIn();
    std::string player = first.auth().playerId();
    stopServices();
    ::chmod(tokenFile().c_str(), 0644);  // a folder copied or synced with loose rights

    auto& s = startServices();
    expectOk(s.initialize());
    EXPECT_TRUE(s.auth().sessionTokenExists());
    EXPECT_EQ(h.log().count("session token file " + tokenFile().string() +
                            " could be read by others; it is now 0600"),
              1);
    struct stat st {};
    ASSERT_EQ(::stat(tokenFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    expectOk(s.auth().signInAnonymously());
    EXPECT_EQ(s.auth().playerId(), player);
}

TEST_F(AuthenticationTest, AnotherUsersSessionFileFailsTheSignInAndStaysAsItIs) {
    // Giving a file away takes root on Linux, so the test is skipped for an ordinary user instead
    // of failing.
    if (::geteuid() != 0) GTEST_SKIP() << "needs to give a file to another user";
    signedIn();
    stopServices();
    std::string token = test::readFile(tokenFile());
    ASSERT_EQ(::chown(tokenFile().c_str(), 65534, 65534), 0);

    auto& s = startServices();
    expectOk(s.initialize());
    // Root can normally read a file whatever its mode, so the refusal here has to come from who
    // owns the file and not from a failed open.
    ServiceError e = expectError(s.auth().signInAnonymously());
    EXPECT_EQ(e.kind, ErrorKind::Authentication);
    EXPECT_NE(e.message.find(tokenFile().string()), std::string::npos) << e.message;
    s.auth().signOut(true);  // forgetting the session does not delete someone else's file
    // The answer is not looked at. The call is waited for so that the sign-out before it has had
    // its turn at the service by the time the file is examined.
    wait(s.cloudSave().listKeys());
    struct stat st {};
    ASSERT_EQ(::stat(tokenFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(test::readFile(tokenFile()), token);
    stopServices();
    Database db(data.path() / "online.sqlite3");
    Statement players(db, "SELECT COUNT(*) FROM players");
    ASSERT_TRUE(players.step());
    EXPECT_EQ(players.integer(0), 1);  // the first player only
}

// Each round makes a good session, damages its file while the services are stopped, and starts
// again. The damaged file must turn up under the .bad name, and the sign-in must succeed with a
// new player.
TEST_F(AuthenticationTest, ARefusedSessionFileIsMovedAsideNotWrittenOver) {
    const std::filesystem::path bad = data.path() / "session.token.bad";
    // The old entry is removed first so that a new regular file is made; writing straight to the
    // path would go through a link or wait on a pipe. The chmod sets the exact mode whatever the
    // umask is.
    auto writeFile = [](const std::filesystem::path& p, const std::string& text, mode_t mode) {
        std::filesystem::remove(p);
        std::ofstream(p, std::ios::binary) << text;
        ::chmod(p.c_str(), mode);
    };
    // One way of spoiling the session file. The damage function gets the path and the bare token,
    // and leaves in place of the file what the next start will find.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&, const std::string& token)> damage;
        bool keepsToken;  // the file set aside still holds the old token
    } cases[] = {
        {"a link",
         [&](auto& p, auto& token) {
             std::filesystem::path target = p;
             target += ".target";
             writeFile(target, token + "\n", 0600);
             std::filesystem::remove(p);
             std::filesystem::create_symlink(target, p);
         },
         true},
        {"empty", [&](auto& p, auto&) { writeFile(p, "", 0600); }, false},
        {"random bytes", [&](auto& p, auto&) { writeFile(p, std::string("\x01\xff\0zz", 5), 0600); }, false},
        // Opened without waiting for a writer, so the start does not hang.
        {"a named pipe",
         [](auto& p, auto&) {
             // mkfifo fails on a name that is taken, so the session file has to go first.
             std::filesystem::remove(p);
             ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the round before set aside; otherwise the two checks for this file below
        // could be answered by the wrong case.
        std::filesystem::remove(bad);
        auto& first = startServices();
        expectOk(first.initialize());
        first.auth().signOut(true);  // each case starts from a player of its own
        expectOk(first.auth().signInAnonymously());
        std::string player = first.auth().playerId();
        std::string token = test::readFile(tokenFile());
        stopServices();
        EXPECT_FALSE(std::filesystem::exists(bad));  // a good file is left where it is
        // The file holds the 64 characters of the token and a newline. Only the token is passed
        // on, and the link case adds the newline again, so its target matches the original file
        // exactly.
        c.damage(tokenFile(), token.substr(0, 64));
        // Emptied just before the start under test, so the lines searched below come from that
        // start and sign-in alone.
        h.log().clear();

        auto& s = startServices();
        expectOk(s.initialize());
        expectOk(s.auth().signInAnonymously());  // nothing usable: a new player, a new file
        EXPECT_NE(s.auth().playerId(), player);
        EXPECT_TRUE(s.auth().sessionTokenExists());
        std::error_code ec;
        // symlink_status looks at the entry itself and does not follow it, so in the link case it
        // is the moved link that is found, not its target.
        ASSERT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(bad, ec)));
        bool named = false;
        for (const auto& line : h.log().texts()) {
            named = named || line.find("moved to " + bad.string()) != std::string::npos;
            // The log may say where the file went, but no line may carry the token, which is
            // enough to sign the player in.
            EXPECT_EQ(line.find(token.substr(0, 64)), std::string::npos) << line;
        }
        EXPECT_TRUE(named);
        if (!c.keepsToken) continue;

        // Recovered from the file set aside, the old session still signs the old player in.
        EXPECT_EQ(test::readFile(bad), token);
        stopServices();
        // Reading the .bad path follows the link to its target, and writeFile then puts a regular
        // file in place of the new player's session.
        writeFile(tokenFile(), test::readFile(bad), 0600);
        auto& again = startServices();
        expectOk(again.initialize());
        expectOk(again.auth().signInAnonymously());
        EXPECT_EQ(again.auth().playerId(), player);
    }
}

TEST_F(AuthenticationTest, ThePlayerAccountSignInAsksForConsentAndRaisesTheSignedInEvent) {
    auto& s = startServices();
    expectOk(s.initialize());
    int raised = 0;
    s.playerAccounts().addSignedInHandler([&] { ++raised; });
    // This handler adds 100 so that a failed removal shows in the total: 101 instead of the 1
    // expected below.
    int removed = s.playerAccounts().addSignedInHandler([&] { raised += 100; });
    s.playerAccounts().removeSignedInHandler(removed);

    signInWithPlayerAccount(s);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(h.log().contains("player-account sign-in approved (no window to ask)"));
    ASSERT_TRUE(s.auth().isSignedIn());
    std::string player = s.auth().playerId();

    // The same account signs the same player in again, from a later run too.
    s.auth().signOut(true);
    s.playerAccounts().signOut();
    EXPECT_FALSE(s.playerAccounts().isSignedIn());
    auto& later = startServices();
    expectOk(later.initialize());
    // The stored session was cleared before this run, so the old id can only come back through the
    // account's link to its player.
    signInWithPlayerAccount(later);
    EXPECT_EQ(later.auth().playerId(), player);
    PlayerInfo info = expectOk(later.auth().getPlayerInfo());
    ASSERT_EQ(info.identities.size(), 1u);
    EXPECT_EQ(info.identities[0].type, "playerAccount");
    EXPECT_GT(info.createdAt, 0);
    EXPECT_GE(info.lastLoginAt, info.createdAt);
}

TEST_F(AuthenticationTest, ADeclinedConsentIsAPlayerAccountError) {
    auto s1 = settings();
    s1.faults.declineConsent = true;
    auto& s = startServices(s1);
    expectOk(s.initialize());
    ServiceError e = expectError(s.playerAccounts().startSignIn());
    EXPECT_EQ(e.kind, ErrorKind::PlayerAccount);
    EXPECT_FALSE(s.playerAccounts().isSignedIn());
    EXPECT_TRUE(
        h.log().contains("player-account sign-in declined (no window to ask; consent=decline is set)"));
}

TEST_F(AuthenticationTest, APromptMayAnswerInALaterFrameAndHandlersOfGoneComponentsAreDropped) {
    std::function<void(bool)> pending;
    // The prompt keeps the answer function instead of calling it, which leaves the sign-in open
    // until the test answers.
    setConsentPrompt([&](std::function<void(bool)> answer) { pending = std::move(answer); });
    auto& s = startServices();
    expectOk(s.initialize());

    Object& holder = h.make("Holder");
    auto& owner = holder.addComponent<Holder>();
    int ownedRuns = 0, freeRuns = 0;
    s.playerAccounts().addSignedInHandler(owner, [&] { ++ownedRuns; });
    s.playerAccounts().addSignedInHandler([&] { ++freeRuns; });

    auto task = s.playerAccounts().startSignIn();
    h.frames(3);
    EXPECT_FALSE(task.done());  // still asking
    ASSERT_TRUE(pending);
    // The owner goes while the question is still open. Its handler must then be skipped when the
    // answer arrives, while the handler without an owner still runs once.
    h.world().destroy(holder);
    h.frames(1);
    pending(true);
    expectOk(task);
    EXPECT_EQ(ownedRuns, 0);
    EXPECT_EQ(freeRuns, 1);
    EXPECT_FALSE(s.playerAccounts().accessToken().empty());
}

TEST_F(AuthenticationTest, LinkingTiesTheAccountToOnePlayerOnly) {
    auto& s = signedIn();
    std::string anonymous = s.auth().playerId();
    EXPECT_TRUE(expectOk(s.auth().getPlayerInfo()).identities.empty());
    expectOk(s.playerAccounts().startSignIn());
    expectOk(s.auth().linkWithPlayerAccount(s.playerAccounts().accessToken()));
    EXPECT_EQ(expectOk(s.auth().getPlayerInfo()).identities.size(), 1u);
    expectOk(s.auth().linkWithPlayerAccount(s.playerAccounts().accessToken()));  // again: nothing changes

    // The linked account now signs that player in.
    s.auth().signOut(true);
    // Signing out of the player leaves the player account signed in, so its access token can be
    // used again without another consent.
    expectOk(s.auth().signInWithPlayerAccount(s.playerAccounts().accessToken()));
    EXPECT_EQ(s.auth().playerId(), anonymous);

    // Another player cannot take it.
    s.auth().signOut(true);
    expectOk(s.auth().signInAnonymously());
    ServiceError e = expectError(s.auth().linkWithPlayerAccount(s.playerAccounts().accessToken()));
    EXPECT_EQ(e.kind, ErrorKind::Authentication);
    EXPECT_EQ(e.code, auth_code::kAccountAlreadyLinked);
    EXPECT_FALSE(e.message.empty());
}

TEST_F(AuthenticationTest, ABadAccessTokenSignsNobodyIn) {
    auto& s = startServices();
    expectOk(s.initialize());
    for (std::string token : {std::string(), std::string(64, 'a'), std::string("' OR 1=1 --")}) {
        ServiceError e = expectError(s.auth().signInWithPlayerAccount(token));
        EXPECT_EQ(e.kind, ErrorKind::Authentication);
        EXPECT_EQ(e.code, auth_code::kInvalidAccessToken);
    }
    EXPECT_FALSE(s.auth().isSignedIn());
    expectOk(s.auth().signInAnonymously());
    // Linking checks the token too and gives the same code, even though a player is signed in by
    // now.
    EXPECT_EQ(expectError(s.auth().linkWithPlayerAccount("nonsense")).code, auth_code::kInvalidAccessToken);
}

TEST_F(AuthenticationTest, NamesCarryAHashAndDigits) {
    auto& s = signedIn();
    // With false the call only looks a name up, and a new player has none. The call without an
    // argument makes one and stores it, so asking again gives the same name.
    EXPECT_EQ(expectOk(s.auth().getPlayerName(false)), "");
    std::string generated = expectOk(s.auth().getPlayerName());
    EXPECT_TRUE(isNameWithDigits(generated)) << generated;
    EXPECT_EQ(expectOk(s.auth().getPlayerName()), generated);  // made once

    std::string stored = expectOk(s.auth().updatePlayerName("Pilot7"));
    EXPECT_TRUE(isNameWithDigits(stored, "Pilot7")) << stored;
    EXPECT_EQ(expectOk(s.auth().getPlayerName()), stored);

    for (std::string bad : {std::string(), std::string("two words"), std::string("a#b"), std::string(51, 'n'),
                            std::string("tab\there")})
        EXPECT_EQ(expectError(s.auth().updatePlayerName(bad)).kind, ErrorKind::Validation) << bad;
    // None of the refused names may have replaced the good one or changed its digits.
    EXPECT_EQ(expectOk(s.auth().getPlayerName()), stored);
}

TEST_F(AuthenticationTest, DeletingTheAccountDeletesItsDataScoresAndSessions) {
    auto& s = signedIn();
    std::string gone = s.auth().playerId();
    // The save, the score and the link below leave rows in three different tables, so the deletion
    // has something to remove in each.
    expectOk(s.cloudSave().save({{"DataGame", nlohmann::json{{"coinsData", 7}}}}));
    expectOk(s.leaderboards().addScore("Leaderboard_Worlds_Zentharo", 1.0));
    expectOk(s.playerAccounts().startSignIn());
    expectOk(s.auth().linkWithPlayerAccount(s.playerAccounts().accessToken()));

    expectOk(s.auth().deleteAccount());
    EXPECT_FALSE(s.auth().isSignedIn());
    EXPECT_FALSE(s.auth().sessionTokenExists());
    EXPECT_FALSE(std::filesystem::exists(tokenFile()));
    // The account is free again: it signs in a new player.
    expectOk(s.auth().signInWithPlayerAccount(s.playerAccounts().accessToken()));
    EXPECT_NE(s.auth().playerId(), gone);
    stopServices();

    Database db(data.path() / "online.sqlite3");
    for (const char* table : {"players", "sessions", "identities", "player_data", "leaderboard_scores"}) {
        // A table name cannot be a bound parameter in SQL, so it is joined into the text from the
        // fixed list above, while the player id is bound.
        Statement q(db, std::string("SELECT COUNT(*) FROM ") + table + " WHERE player_id = ?1");
        q.bind(1, gone);
        ASSERT_TRUE(q.step());
        EXPECT_EQ(q.integer(0), 0) << table;
    }
}

}  // namespace
