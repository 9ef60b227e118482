// Secrets: SHA-256 itself, random tokens, the session token file, and no token in the clear in the log or
// the database.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "engine/services/sha256.h"
#include "engine/services/tokens.h"
#include "tests/services/service_fixture.h"

using namespace engine;
using namespace engine::services;

namespace {

TEST(Sha256, KnownDigestsAcrossTheBlockEdges) {
    struct Case {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        // The padding's length field fits in the last block up to 55 bytes, and needs one more from 56.
        {std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
        {std::string(56, 'x'), "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
        {std::string(63, 'x'), "75220b47218278e656f2013bb8f0c455a25eaf01e86c64924e9d48d89776d6f2"},
        {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
        {std::string(65, 'x'), "9537c5fdf120482f7d58d25e9ed583f52c02b4e304ea814db1633ad565aed7e9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sha256Hex(c.text), c.digest) << c.text.size() << " bytes";

    Sha256 streamed;  // fed in pieces that do not line up with blocks
    std::string chunk(997, 'a');
    for (std::size_t done = 0; done < 1000000; done += chunk.size())
        streamed.update(chunk.data(), std::min(chunk.size(), 1000000 - done));
    std::string hex;
    for (auto b : streamed.finish()) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    EXPECT_EQ(hex, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Tokens, AreLongRandomAndHex) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        std::string t = newToken();
        EXPECT_EQ(t.size(), 64u);
        EXPECT_EQ(t.find_first_not_of("0123456789abcdef"), std::string::npos);
        seen.insert(t);
    }
    EXPECT_EQ(seen.size(), 100u);
}

mode_t modeOf(const std::filesystem::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

TEST(TokenFile, IsTheOwnersOnlyLooseRightsAreTightenedAndOtherFilesRefused) {
    test::TempFolder folder;
    TokenFile file(folder.path() / "session.token");
    StoredToken none = file.read();
    EXPECT_FALSE(none.token);
    EXPECT_EQ(none.refusal, "");  // no file is no refusal
    std::string token = newToken();
    file.write(token);
    EXPECT_EQ(modeOf(file.path()), 0600u);
    EXPECT_EQ(file.read().token, token);
    EXPECT_FALSE(file.read().tightened);

    // The player's own file with loose rights (a copied folder) is still the player's session.
    for (mode_t loose : {0640, 0604, 0666}) {
        ::chmod(file.path().c_str(), loose);
        StoredToken read = file.read();
        EXPECT_EQ(read.token, token) << std::oct << loose;
        EXPECT_TRUE(read.tightened);
        EXPECT_EQ(modeOf(file.path()), 0600u);
    }

    // A link to somewhere else, and a file that holds something other than a token.
    std::filesystem::path elsewhere = folder.path() / "elsewhere";
    std::filesystem::rename(file.path(), elsewhere);
    std::filesystem::create_symlink(elsewhere, file.path());
    EXPECT_FALSE(file.read().token);
    EXPECT_FALSE(file.read().refusal.empty());
    std::filesystem::remove(file.path());
    file.write("not a token");
    EXPECT_FALSE(file.read().token);
    EXPECT_EQ(file.read().refusal, "it holds no token");
}

TEST(TokenFile, AnotherUsersFileIsNeitherUsedNorTouched) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to give a file to another user";
    test::TempFolder folder;
    TokenFile file(folder.path() / "session.token");
    std::string token = newToken();
    file.write(token);
    ::chmod(file.path().c_str(), 0644);
    ASSERT_EQ(::chown(file.path().c_str(), 65534, 65534), 0);
    StoredToken read = file.read();
    EXPECT_FALSE(read.token);
    EXPECT_TRUE(read.foreign);
    EXPECT_EQ(read.refusal, "it belongs to another user");
    EXPECT_EQ(modeOf(file.path()), 0644u);  // not tightened: not ours to change
    EXPECT_EQ(test::readFile(file.path()), token + "\n");
}

TEST(TokenFile, APipeInItsPlaceIsRefusedAtOnceAndCanBeSetAside) {
    test::TempFolder folder;
    TokenFile file(folder.path() / "session.token");
    EXPECT_FALSE(file.setAside());  // nothing there, nothing moved
    ASSERT_EQ(::mkfifo(file.path().c_str(), 0600), 0);
    StoredToken read = file.read();  // would block for a writer if opened the ordinary way
    EXPECT_FALSE(read.token);
    EXPECT_EQ(read.refusal, "not a plain file");
    auto bad = file.setAside();
    ASSERT_TRUE(bad);
    EXPECT_EQ(*bad, folder.path() / "session.token.bad");
    EXPECT_TRUE(std::filesystem::is_fifo(*bad));
    EXPECT_FALSE(std::filesystem::exists(file.path()));
}

class SecretsTest : public test::ServiceTest {};

TEST_F(SecretsTest, NoTokenIsInTheLogOrTheDatabaseInTheClear) {
    auto& s = signedIn();
    std::string session = test::readFile(data.path() / "session.token");
    session.pop_back();  // the line break
    ASSERT_EQ(session.size(), 64u);
    expectOk(s.playerAccounts().startSignIn());
    std::string access = s.playerAccounts().accessToken();
    expectOk(s.auth().linkWithPlayerAccount(access));
    s.auth().signOut(true);
    expectOk(s.auth().signInWithPlayerAccount(access));
    std::string second = test::readFile(data.path() / "session.token");
    second.pop_back();
    expectOk(s.cloudSave().save({{"DataGame", 1}}));

    // Read the database files while the service is still up, write-ahead log included.
    std::string stored;
    for (const char* name : {"online.sqlite3", "online.sqlite3-wal", "online.sqlite3-shm"})
        stored += test::readFile(data.path() / name);
    ASSERT_FALSE(stored.empty());
    for (const std::string& token : {session, access, second}) {
        EXPECT_EQ(stored.find(token), std::string::npos);
        for (const auto& line : h.log().texts())
            EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
    // The live ones are kept, but only as their hashes.
    EXPECT_NE(stored.find(sha256Hex(access)), std::string::npos);
    EXPECT_NE(stored.find(sha256Hex(second)), std::string::npos);
}

}  // namespace
