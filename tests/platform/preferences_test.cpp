// Preferences: kinds of values, the file they live in, and what happens when that file is bad or a save dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "tests/platform/temp_folder.h"

using namespace engine;
using namespace engine::platform;

namespace {

// No file exists when a test starts. Preferences made on a missing file begin empty and log
// nothing, which the first test's final check relies on.
class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest() { log::setEcho(false); }
    // Declared ahead of file, whose initializer uses it; members are initialized in the order of
    // their declaration.
    test::TempFolder folder;
    std::filesystem::path file = folder / "preferences.json";
    log::Capture log;
};

TEST_F(PreferencesTest, ValuesOfEachKindSurviveASaveAndAFreshStart) {
    {
        // The inner scope ends this object, so the values read afterwards can only have come from
        // the disk.
        Preferences p(file);
        p.setString("LoginType", "Anonymous");
        p.setString("LinkType", "Anonymous - Link VPA");
        p.setString("Name", "Zoë \"#1\"\n");
        // The lowest int, written as a difference because 2147483648 does not fit in an int.
        p.setInt("Coins", -2147483647 - 1);
        p.setFloat("Music", 0.6f);
        p.setFloat("Whole", 1.0f);
        p.setString("Gone", "soon");
        p.remove("Gone");
        EXPECT_TRUE(p.unsaved());
        ASSERT_TRUE(p.save());
        EXPECT_FALSE(p.unsaved());
    }
    Preferences p(file);
    EXPECT_EQ(p.getString("LoginType"), "Anonymous");
    EXPECT_EQ(p.getString("LinkType"), "Anonymous - Link VPA");
    EXPECT_EQ(p.getString("Name"), "Zoë \"#1\"\n");
    EXPECT_EQ(p.getInt("Coins"), -2147483647 - 1);
    EXPECT_EQ(p.getFloat("Music"), 0.6f);
    EXPECT_EQ(p.getFloat("Whole", 5), 1.0f);  // a float that happens to be whole stays a float
    EXPECT_FALSE(p.has("Gone"));
    EXPECT_EQ(log.lines().size(), 0u);
}

// Numbers are not converted between kinds: an int 3 reads as the default both as a string and as a
// float. has() asks about the key alone, whatever its kind.
TEST_F(PreferencesTest, AKeyHoldsOneKindAndOtherKindsReadAsTheDefault) {
    Preferences p(file);
    EXPECT_FALSE(p.has("LoginType"));
    EXPECT_EQ(p.getString("LoginType"), "");
    EXPECT_EQ(p.getString("LoginType", "none"), "none");
    p.setInt("Count", 3);
    EXPECT_TRUE(p.has("Count"));
    EXPECT_EQ(p.getString("Count", "d"), "d");
    EXPECT_EQ(p.getFloat("Count", 1.5f), 1.5f);
    p.setString("Count", "three");  // a new kind replaces the old
    EXPECT_EQ(p.getInt("Count", -1), -1);
    EXPECT_EQ(p.getString("Count"), "three");
}

TEST_F(PreferencesTest, ANumberThatIsNotOneIsRefusedAndTheFileStaysReadable) {
    Preferences p(file);
    p.setFloat("Volume", 0.5f);
    // JSON has no way to write NaN or infinity. A refused value leaves the earlier 0.5 in place,
    // and a key that was not there stays absent.
    p.setFloat("Volume", std::nanf(""));
    p.setFloat("Other", INFINITY);
    EXPECT_EQ(log.countAtLevel(log::Level::Warning), 2);
    EXPECT_EQ(p.getFloat("Volume"), 0.5f);
    EXPECT_FALSE(p.has("Other"));
    ASSERT_TRUE(p.save());
    EXPECT_EQ(Preferences(file).getFloat("Volume"), 0.5f);
    // Still two warnings: neither the save nor the fresh read added one.
    EXPECT_EQ(log.countAtLevel(log::Level::Warning), 2);
}

TEST_F(PreferencesTest, AnUnreadableFileIsLoggedKeptAsideAndReplacedByTheNextSave) {
    // The rows cover an empty file, one cut short, a top level that is no object, values of kinds
    // that are not stored, and integers beyond an int, such as 99999999999 against a limit of
    // 2147483647. The last string needs its length given, because it begins with a zero byte that
    // would otherwise end it.
    for (std::string bad :
         {std::string(""), std::string("{\"LoginType\": \"Anony"), std::string("[1, 2]"),
          std::string("{\"a\": [1]}"), std::string("{\"a\": null}"), std::string("{\"a\": true}"),
          std::string("{\"a\": 99999999999}"), std::string("{\"a\": 18446744073709551615}"),
          std::string("\0\xff\xfe garbage", 12)}) {
        test::writeFile(file, bad);
        log.clear();
        // The file is read on construction, so the warning is logged and the copy set aside before
        // any value is asked for.
        Preferences p(file);
        EXPECT_FALSE(p.has("LoginType")) << bad;
        EXPECT_FALSE(p.has("a")) << bad;
        ASSERT_EQ(log.countAtLevel(log::Level::Warning), 1) << bad;
        EXPECT_NE(log.lines()[0].text.find("cannot be read"), std::string::npos) << log.lines()[0].text;
        // The copy must match byte for byte, and each round's copy takes the place of the one
        // before.
        EXPECT_EQ(test::readFile(std::filesystem::path(file.string() + ".bad")), bad) << "kept aside";
        p.setString("LoginType", "Anonymous");
        ASSERT_TRUE(p.save());
        EXPECT_EQ(Preferences(file).getString("LoginType"), "Anonymous") << bad;
    }
}

TEST_F(PreferencesTest, ASaveThatCannotBeWrittenSaysSoAndKeepsTheValues) {
    // save() does not create the missing folder. The values stay in memory and still count as
    // unsaved, so a later save can try again.
    Preferences p(folder / "no-such-folder" / "preferences.json");
    p.setInt("Coins", 5);
    EXPECT_FALSE(p.save());
    EXPECT_EQ(log.countAtLevel(log::Level::Error), 1);
    EXPECT_TRUE(p.unsaved());
    EXPECT_EQ(p.getInt("Coins"), 5);
}

// A save cut off half-way (here by a file-size limit, as a full disk or a crash would) leaves the previous
// file whole, and no temporary file behind.
TEST_F(PreferencesTest, ASaveCutOffHalfWayLeavesThePreviousFileWhole) {
    Preferences p(file);
    p.setString("LoginType", "Anonymous");
    ASSERT_TRUE(p.save());
    std::string before = test::readFile(file);

    // 200000 bytes are well past the limit of 64 * 1024 = 65536 set below, so the write fails part
    // of the way through.
    p.setString("Blob", std::string(200000, 'x'));
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 64 * 1024;
    // By default SIGXFSZ ends the process when a write passes the limit; ignored, it lets the
    // write fail with an error that save() can report. Only the soft limit is lowered, as a
    // process may raise that again up to the hard one.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked later, since the limit binds the whole process and is lifted
    // before anything else is written.
    bool saved = p.save();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(log.countAtLevel(log::Level::Error), 1);
    EXPECT_EQ(test::readFile(file), before);
    // One entry means only the preferences file is there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    EXPECT_TRUE(p.save());  // and saves once it can
    EXPECT_EQ(Preferences(file).getString("Blob").size(), 200000u);
}

TEST_F(PreferencesTest, TheSharedPreferencesFollowTheDataFolderAndKeepWhatWasSet) {
    test::TempFolder other;
    // The fixture's file lies in this folder under the name the shared preferences use, so it
    // shows what they saved.
    application::setDataFolder(folder.path());
    preferences().setString("LoginType", "Anonymous");
    // Changing the folder writes the unsaved "LoginType" to the old one; after that preferences()
    // answers for the new, still empty one.
    application::setDataFolder(other.path());
    EXPECT_FALSE(preferences().has("LoginType"));
    EXPECT_EQ(Preferences(file).getString("LoginType"), "Anonymous");  // saved as the folder changed
    preferences().setInt("Coins", 7);
    EXPECT_TRUE(saveUnsavedPreferences());
    EXPECT_EQ(Preferences(other / "preferences.json").getInt("Coins"), 7);
    // The folder setting outlives the test, while both temporary folders are removed at its end.
    application::setDataFolder({});
}

}  // namespace
