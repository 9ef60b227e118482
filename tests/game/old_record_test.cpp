// The older local record "/m.dat": a fixed layout of fifteen 32-bit little-endian integers, nothing else.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "game/core/DataGameSave.h"
#include "tests/game/game_fixture.h"

using game::DataGameSave;
using game::GameData;

namespace {

// The byte layout is checked first by encoding and decoding in memory, then the component's
// reading and writing are checked against a real file at DataGameSave::filePath(). Since the
// component reads the file as its scene starts, a test that needs contents writes them before
// calling load(). Missing, malformed and unreadable files must leave the counters at zero and a
// line in the log.
TEST(OldRecordFile, ReadsOnlyTheExactLayout) {
    GameData d{1, -2, 3, 4, 5, 6, {7, 8, 9, 10, 11, 12, 13, 14, 15}};
    auto bytes = d.encode();
    ASSERT_EQ(bytes.size(), 60u);
    EXPECT_EQ(bytes[4], 0xFE);  // -2, little-endian
    auto back = GameData::decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Coins, -2);
    EXPECT_EQ(back->StateShip[8], 15);
    bytes.pop_back();
    EXPECT_FALSE(GameData::decode(bytes));
    bytes.resize(61);
    EXPECT_FALSE(GameData::decode(bytes));
    EXPECT_FALSE(GameData::decode({}));
}

class OldRecordTest : public test::GameTest {
protected:
    // Builds a scene with just this component and runs one frame, in which the file is read. The
    // reference comes from the component's static pointer, so it is good only while that scene is
    // loaded.
    DataGameSave& load() {
        h.world().content().addScene("Old", R"({"objects": [{"name": "DataGameSave", "components": [
            {"component": "DataGameSave"}]}]})");
        EXPECT_TRUE(h.loadScene("Old"));
        h.frames(1);
        return *DataGameSave::_dataGameSave;
    }
    void writeFile(const std::vector<unsigned char>& bytes) {
        // Binary mode keeps the bytes as they are, and opening the stream this way replaces any
        // earlier contents.
        std::ofstream out(DataGameSave::filePath(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(OldRecordTest, AMissingFileIsLogged) {
    DataGameSave& s = load();
    EXPECT_TRUE(h.log().contains("Not found file in " + DataGameSave::filePath()));
    // With nothing read, the ship states still have their nine entries, all zero.
    EXPECT_EQ(s.stateShip, std::vector<int>(9, 0));
}

TEST_F(OldRecordTest, AGoodFileIsReadIntoTheCounters) {
    writeFile(GameData{11, 22, 33, 44, 55, 6, {1, 0, 1, 0, 0, 0, 0, 0, 1}}.encode());
    DataGameSave& s = load();
    EXPECT_EQ(s.missile, 11);
    EXPECT_EQ(s.coin, 22);
    EXPECT_EQ(s.worldsActive, 6);
    EXPECT_EQ(s.stateShip, (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 1}));
}

TEST_F(OldRecordTest, AnyOtherFileIsLoggedAndIgnored) {
    // 200 bytes cannot be a record, which is exactly 15 * 4 = 60 bytes long.
    std::vector<unsigned char> junk(200, 0x41);
    writeFile(junk);
    DataGameSave& s = load();
    EXPECT_EQ(s.missile, 0);
    EXPECT_EQ(h.log().countAtLevel(engine::log::Level::Error), 1);
}

TEST_F(OldRecordTest, APipeOrAFolderInItsPlaceIsIgnoredWithoutWaiting) {
    // The component starts while no file is there, so the pipe and the folder are met only by the
    // explicit LoadData() calls.
    DataGameSave& s = load();
    for (bool pipe : {true, false}) {
        // Clears what the previous pass left, since the folder cannot be created over the pipe; a
        // missing path is no error here.
        std::filesystem::remove_all(DataGameSave::filePath());
        if (pipe)
            ASSERT_EQ(::mkfifo(DataGameSave::filePath().c_str(), 0600), 0);
        else
            std::filesystem::create_directory(DataGameSave::filePath());
        // Without this the line logged for the pipe would also satisfy the check for the folder.
        h.log().clear();
        s.LoadData();  // opening a pipe with no writer would block here for good
        EXPECT_EQ(s.missile, 0);
        EXPECT_TRUE(h.log().contains("m.dat: not a readable file; ignored")) << pipe;
    }
    // Removes the folder so that it does not stay behind at the record's path.
    std::filesystem::remove_all(DataGameSave::filePath());
}

TEST_F(OldRecordTest, SaveWritesWhatLoadReads) {
    DataGameSave& s = load();
    s.coin = 7;
    s.stateShip[4] = 1;
    s.SaveData();
    // Zeroed in memory so that the 7 below can only have come from the file.
    s.coin = 0;
    s.LoadData();
    EXPECT_EQ(s.coin, 7);
    EXPECT_EQ(s.stateShip[4], 1);
}

}  // namespace
