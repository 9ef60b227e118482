// The player's files on disk: the data folder and the store are the owner's only whatever the umask, a store
// that is damaged, empty or another program's is refused and left as it is, and a stored value too large for
// any save is refused at load.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/application.h"
#include "engine/services/database.h"
#include "tests/services/service_fixture.h"

using namespace engine;
using namespace engine::services;
using nlohmann::json;

namespace {

// Checks the files that the services leave on disk: their permissions, the refusal of a store that
// cannot be used, and the size limit on a loaded value. The tests build a good store through the
// services, stop them, alter the file directly and start a new instance on the same folder.
// Stopping first matters, because SQLite keeps recent writes in a separate log while a connection
// is open. modeOf follows links and gives only the permission bits, or 0 for a path that cannot be
// read, so a missing file fails the comparison with 0600.
mode_t modeOf(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

class StoreFilesTest : public test::ServiceTest {
protected:
    std::filesystem::path store() const { return data.path() / "online.sqlite3"; }
    // The initialisation's error; it must name the store.
    std::string refusal() {
        // The refused instance is left running, so the caller can try further calls on it and has
        // to stop it afterwards.
        auto& s = startServices();
        ServiceError e = expectError(s.initialize());
        EXPECT_EQ(e.kind, ErrorKind::Other);
        EXPECT_NE(e.message.find(store().string()), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find('\n'), std::string::npos) << "one line: " << e.message;
        return e.message;
    }
};

TEST_F(StoreFilesTest, TheFolderAndTheStoreWithItsJournalsAreTheOwnersOnlyWhateverTheUmask) {
    // With mask 0 nothing is held back, so rights that are too loose would show. Mask 0277 takes
    // away even the owner's write bit: a file asked for with 0600 would come out as 0400, and a
    // folder asked for with 0700 as 0500.
    for (mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0277}}) {
        SCOPED_TRACE(mask);
        std::filesystem::path folder = data.path() / ("umask" + std::to_string(mask)) / "zentharo";
        // The parent is made before the umask changes, since under 0277 it would not be writable
        // for its owner. The last folder is left for the services to create.
        std::filesystem::create_directories(folder.parent_path());
        mode_t before = ::umask(mask);
        auto s1 = settings();
        s1.folder = folder;
        auto& s = startServices(s1);
        expectOk(s.initialize());
        expectOk(s.auth().signInAnonymously());
        expectOk(s.cloudSave().save({{"DataGame", 1}}));
        EXPECT_EQ(modeOf(folder), 0700u);
        // Checked while the services still run, because SQLite normally deletes the -wal and -shm
        // files when the last connection closes.
        for (const char* name :
             {"online.sqlite3", "online.sqlite3-wal", "online.sqlite3-shm", "session.token"})
            EXPECT_EQ(modeOf(folder / name), 0600u) << name;
        stopServices();

        // The game's own data folder, made on first use, likewise.
        std::filesystem::path own = data.path() / ("own" + std::to_string(mask));
        application::setDataFolder(own);
        // Called for its side effect of creating the folder.
        application::dataFolder();
        EXPECT_EQ(modeOf(own), 0700u);
        application::setDataFolder({});
        ::umask(before);
    }
}

TEST_F(StoreFilesTest, ADamagedEmptyOrForeignStoreIsRefusedAndNeverWrittenTo) {
    auto& first = signedIn();
    expectOk(first.cloudSave().save({{"DataGame", json{{"coinsData", 9}}}}));
    stopServices();
    const std::string good = test::readFile(store());
    // The first case overwrites bytes 8192 to 12287, so the store must reach beyond them.
    ASSERT_GT(good.size(), 3 * 4096u);
    auto replaceStore = [&](const std::string& bytes) {
        // The journals go too, or SQLite could apply the old store's log to the new bytes.
        for (const char* tail : {"", "-wal", "-shm"})
            std::filesystem::remove(store().string() + tail);
        std::ofstream(store(), std::ios::binary) << bytes;
    };
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* says;
    } cases[] = {
        {"a page overwritten by garbage",
         [&] {
             // The first two 4096-byte blocks stay intact, file header included, so the file still
             // looks like a database and the damage has to be found further in.
             std::string damaged = good;
             for (std::size_t i = 2 * 4096; i < 3 * 4096; ++i)
                 damaged[i] = static_cast<char>(i * 7);
             replaceStore(damaged);
         },
         "is damaged"},
        {"an empty file", [&] { replaceStore(""); }, "is not a store of this game"},
        {"no database at all", [&] { replaceStore(std::string(8192, 'z')); }, "is damaged"},
        {"another program's database",
         [&] {
             replaceStore("");
             std::string made = store().string() + ".made";
             {
                 // SQLite takes an empty file for a new database. The inner scope closes the
                 // connection before the rename, so the table is completely in the file that is
                 // moved.
                 std::ofstream(made, std::ios::binary).flush();
                 Database db(made);
                 db.exec("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine')");
             }
             std::filesystem::rename(made, store());
         },
         "is not a store of this game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const std::string before = test::readFile(store());
        std::string message = refusal();
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        auto& s = *services;
        // A refused initialisation leaves the services unusable: the save fails too, instead of
        // starting a fresh store over the refused one.
        EXPECT_EQ(expectError(s.cloudSave().save({{"DataGame", 1}})).kind, ErrorKind::Other);
        stopServices();
        // Compared after the stop, so that anything written during shutdown would be noticed as
        // well.
        EXPECT_EQ(test::readFile(store()), before) << "the refused file was written to";
    }
}

TEST_F(StoreFilesTest, AStoredValueLargerThanAnySaveIsRefusedAtLoadInOneLine) {
    auto& s = signedIn();
    expectOk(s.cloudSave().save({{"DataGame", 1}, {"Small", 2}}));
    stopServices();
    {
        // Written behind the service's back: more than the 5 MiB a save may hold.
        Database db(store());
        // The quotes make the text a valid JSON string, so size is the only thing wrong with it:
        // 6291458 bytes against a limit of 5242880.
        Statement(db, "UPDATE player_data SET value = ?1 WHERE key = 'DataGame'")
            .bind(1, "\"" + std::string(6 * 1024 * 1024, 'x') + "\"")
            .run();
    }
    auto& later = signedIn();
    ServiceError e = expectError(later.cloudSave().load({"DataGame"}));
    EXPECT_EQ(e.kind, ErrorKind::Other);
    EXPECT_NE(e.message.find("larger than 5 MiB"), std::string::npos) << e.message;
    // The message must stay short, so it cannot quote the value.
    EXPECT_LT(e.message.size(), 200u);
    // The refusal concerns the one value: the same player's other key still loads.
    EXPECT_EQ(expectOk(later.cloudSave().load({"Small"})).at("Small"), 2);
}

}  // namespace
