// The player record: first run, a stored record, the check's errors, saves, and what a stored record may
// hold.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/install.h"
#include "engine/services/database.h"
#include "game/core/GameManagerGlobal.h"
#include "tests/game/game_fixture.h"

using game::GameManagerGlobal;
using nlohmann::json;
using RecordState = GameManagerGlobal::RecordState;
namespace services = engine::services;

namespace {

// Scene values that differ from the new-player ones, so a test sees which values the record ended with.
const char* kRecordScene = R"({"objects": [{"name": "GameManagerGlobal", "components": [
    {"component": "GameManagerGlobal", "fields": {"missiliCount": 77, "coinsCount": 55, "magneteCount": 7,
      "shieldCount": 6, "levelPlayerCount": 9, "selectIndex": 2, "worldsActiveCount": 4, "missionIndex": 12,
      "ships": [true, true, true, false, false, false, false, false, false],
      "worlds": [true, true, true, true, false, false, false, false, false, false],
      "levelWorld": [5, 5, 5, 5, 0, 0, 0, 0, 0, 0], "volumeMusics": 0.5, "volumeSounds": 0.5,
      "namePlayer": "scene", "isFirstAccess": false, "dataTermConsent": "scene"}}]}]})";

// The record a first run has to store, with all 16 members. Other tests take it as a valid base
// and change only what they are about. Comparing json objects says nothing about the order of
// members, so that has a test of its own.
json newPlayerRecord() {
    return json::parse(R"({"missiliData": 10, "coinsData": 0, "magneteData": 10, "shieldData": 10,
        "levelPlayerData": 1, "selectIndexData": 0, "missionIndexData": 0, "worldsActiveData": 1,
        "volumeMusicsData": 1.0, "volumeSoundsData": 1.0, "namePlayerData": "", "dataTermConsent": "",
        "isFirstAccess": true, "shipsData": [true, false, false, false, false, false, false, false, false],
        "worldsData": [true, false, false, false, false, false, false, false, false, false],
        "levelWorldData": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0]})");
}

// SetUp signs in and adds the scene but doesn't load it. That leaves a test room to store a record
// or set a fault first, since start() sets off the check that reads them.
class RecordTest : public test::GameTest {
protected:
    void SetUp() override {
        signIn();
        h.world().content().addScene("Record", kRecordScene);
    }

    // Usable only once a scene with the record is loaded. store() and stored() go to the cloud
    // save directly and don't need it.
    GameManagerGlobal& record() { return *GameManagerGlobal::instance; }

    // Writes under the record's key without going through the record's own code, so a test can
    // also store something that is no record at all.
    void store(const json& value) {
        auto t = online().cloudSave().save({{"DataGame", value}});
        ASSERT_TRUE(wait(t).ok());
    }
    // Null stands both for "nothing stored" and for a load that failed, so it proves the first
    // only while no load fault is set.
    json stored() {
        auto t = online().cloudSave().load({"DataGame"});
        wait(t);
        if (!t.ok() || !t.value().count("DataGame")) return json();
        return t.value().at("DataGame");
    }
    // Loads the scene and runs until the check and its load or its defaults are through.
    void start() {
        ASSERT_TRUE(h.loadScene("Record"));
        ASSERT_TRUE(stepUntil([&] {
            // A check that fails ends in a quit and not in one of the three states below, so the
            // wait has to stop for it too. Which end was reached is for the test to check.
            if (engine::application::quitRequested()) return true;
            RecordState s = record().recordState();
            return s == RecordState::Loaded || s == RecordState::Initialised || s == RecordState::LoadFailed;
        }));
    }
};

TEST_F(RecordTest, AFirstRunWritesTheNewPlayerRecord) {
    start();
    EXPECT_EQ(record().recordState(), RecordState::Initialised);
    auto texts = h.log().texts();
    auto at = std::find(texts.begin(), texts.end(), "No data found for key DataGame");
    ASSERT_NE(at, texts.end());
    // The two messages must follow each other directly: first the key that wasn't found, then the
    // conclusion drawn from it.
    EXPECT_EQ(*(at + 1), "No data available for the player.");
    // The scene sets 77, 55 and ship 2, so 10, 0 and ship 0 can only come from the new player's
    // defaults.
    EXPECT_EQ(record().missiliCount, 10);
    EXPECT_EQ(record().coinsCount, 0);
    EXPECT_EQ(record().selectIndex, 0);
    EXPECT_EQ(record().ships,
              (std::vector<bool>{true, false, false, false, false, false, false, false, false}));
    EXPECT_TRUE(record().isFirstAccess);
    json s = stored();
    // The size is checked apart from the contents, so an added or dropped member is easy to tell
    // from a wrong value.
    EXPECT_EQ(s.size(), 16u);
    EXPECT_EQ(s, newPlayerRecord());
}

TEST_F(RecordTest, AStoredRecordReplacesEveryFieldListsIncluded) {
    json r = newPlayerRecord();
    // The numbers and texts set here differ from both the scene's and the new player's, so a field
    // that is skipped on loading is noticed whichever value it kept.
    r["missiliData"] = 3;
    r["coinsData"] = 12345;
    r["magneteData"] = 4;
    r["shieldData"] = 5;
    r["levelPlayerData"] = 6;
    // Ship 1 is marked as owned in shipsData below. Without that, loading would put the selection
    // back to 0.
    r["selectIndexData"] = 1;
    r["missionIndexData"] = 40;
    r["worldsActiveData"] = 2;
    r["volumeMusicsData"] = 0.25;
    r["volumeSoundsData"] = 0.75;
    r["namePlayerData"] = "Ace#0007";
    r["dataTermConsent"] = "accepted 2026-12-01";
    r["isFirstAccess"] = false;
    r["shipsData"] = {true, true, false, false, false, false, false, false, true};
    r["worldsData"] = {true, true, false, false, false, false, false, false, false, false};
    // 50 is the highest count a world may hold, so it must come through unchanged.
    r["levelWorldData"] = {50, 3, 0, 0, 0, 0, 0, 0, 0, 1};
    store(r);
    start();
    EXPECT_EQ(record().recordState(), RecordState::Loaded);
    EXPECT_TRUE(h.log().contains("Player is already registered and data is available."));
    // A record of this size is logged whole, so the line has to match the dump to the last
    // character.
    EXPECT_TRUE(h.log().contains("Data found for key DataGame: " + r.dump()));
    EXPECT_EQ(record().missiliCount, 3);
    EXPECT_EQ(record().coinsCount, 12345);
    EXPECT_EQ(record().magneteCount, 4);
    EXPECT_EQ(record().shieldCount, 5);
    EXPECT_EQ(record().levelPlayerCount, 6);
    EXPECT_EQ(record().selectIndex, 1);
    EXPECT_EQ(record().missionIndex, 40);
    EXPECT_EQ(record().worldsActiveCount, 2);
    EXPECT_FLOAT_EQ(record().volumeMusics, 0.25f);
    EXPECT_FLOAT_EQ(record().volumeSounds, 0.75f);
    EXPECT_EQ(record().namePlayer, "Ace#0007");
    EXPECT_EQ(record().dataTermConsent, "accepted 2026-12-01");
    EXPECT_FALSE(record().isFirstAccess);
    EXPECT_EQ(record().ships,
              (std::vector<bool>{true, true, false, false, false, false, false, false, true}));
    EXPECT_EQ(record().worlds[1], true);
    EXPECT_EQ(record().levelWorld, (std::vector<int>{50, 3, 0, 0, 0, 0, 0, 0, 0, 1}));
}

struct CheckError {
    const char* name;
    services::ErrorKind kind;
    // How the logged line has to begin. The reason follows it.
    const char* logPrefix;
};

class CheckFails : public RecordTest, public ::testing::WithParamInterface<CheckError> {};

TEST_P(CheckFails, LogsTheErrorAndQuitsAsAFailureWithoutWritingDefaults) {
    // The fault is set before the scene loads, so the record's very first read runs into it.
    online().setFault(services::Call::CloudLoad, GetParam().kind);
    start();
    EXPECT_TRUE(engine::application::quitRequested());
    EXPECT_NE(engine::application::exitStatus(), 0);
    bool logged = false;
    // rfind with position 0 can match only at the start of the text, so it works as a "begins
    // with" test.
    for (const auto& l : h.log().lines())
        if (l.text.rfind(GetParam().logPrefix, 0) == 0) {
            logged = true;
            EXPECT_EQ(l.level, engine::log::Level::Error) << l.text;
            // The service's own reason has to reach the log, not just the kind of error.
            EXPECT_NE(l.text.find("injected"), std::string::npos) << "the reason: " << l.text;
        }
    EXPECT_TRUE(logged) << GetParam().logPrefix;
    // A failed read must not pass for a player without data: the defaults would then be written
    // over real progress.
    EXPECT_FALSE(h.log().contains("No data available for the player."));
    // The fault has to be lifted first. With it in place stored() would return null whatever the
    // store holds.
    online().setFault(services::Call::CloudLoad, std::nullopt);
    EXPECT_TRUE(stored().is_null());
}

INSTANTIATE_TEST_SUITE_P(
    Record, CheckFails,
    ::testing::Values(CheckError{"Validation", services::ErrorKind::Validation, "Validation error: "},
                      CheckError{"RateLimit", services::ErrorKind::RateLimit, "Rate limited: "},
                      CheckError{"Network", services::ErrorKind::RequestFailed, "Error loading data: "},
                      CheckError{"Other", services::ErrorKind::Other, "Error loading data: "}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RecordTest, SavesReachTheStoreInTheOrderTheyWereMade) {
    start();
    // The first run has already saved the defaults, so the saves are counted from here.
    int before = h.log().count("Saved dataGame");
    record().coinsCount = 1;
    record().SaveDataGameCloud();
    record().coinsCount = 2;
    record().SaveDataGameCloud();  // two in one frame
    // No frame has run since the two calls, so the message comes with the call itself and not when
    // the save is finished.
    EXPECT_EQ(h.log().count("Saved dataGame"), before + 2);
    for (int c = 3; c <= 20; ++c) {
        record().coinsCount = c;
        record().SaveDataGameCloud();
    }
    // Twenty saves were made without a frame between them. If any two had changed places at the
    // end, the store would hold a number other than 20.
    EXPECT_EQ(stored()["coinsData"], 20);
}

TEST_F(RecordTest, TheStoredRecordKeepsItsMembersInTheirListedOrder) {
    start();
    online().stop();  // on disk, the services at rest
    engine::services::Database db(engine::application::dataFolder() / "online.sqlite3");
    // The raw text is read straight from the table, because parsing it into a json object would
    // sort the members by name and lose the order being tested.
    engine::services::Statement q(db, "SELECT value FROM player_data WHERE key = 'DataGame'");
    ASSERT_TRUE(q.step());
    std::string text = q.text(0);
    std::vector<std::size_t> at;
    // Each name is searched for with its quotes, so it can match only as a whole and not as part
    // of a longer one.
    for (const char* member :
         {"missiliData", "coinsData", "magneteData", "shieldData", "levelPlayerData", "selectIndexData",
          "missionIndexData", "worldsActiveData", "volumeMusicsData", "volumeSoundsData", "namePlayerData",
          "dataTermConsent", "isFirstAccess", "shipsData", "worldsData", "levelWorldData"})
        at.push_back(text.find(std::string("\"") + member + "\""));
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << text;
    // A name that isn't found gives npos, the largest position there is. As the last one it would
    // still count as sorted, so it needs this check.
    EXPECT_EQ(std::count(at.begin(), at.end(), std::string::npos), 0) << text;
}

TEST_F(RecordTest, AFoundRecordIsLoggedCutToAReadableLength) {
    json r = newPlayerRecord();
    // A name of 100000 characters takes the record far past what one log line may hold.
    r["namePlayerData"] = std::string(100000, 'n');
    store(r);
    start();
    std::string prefix = "Data found for key DataGame: ";
    bool found = false;
    for (const auto& t : h.log().texts())
        if (t.rfind(prefix, 0) == 0) {
            found = true;
            // The limit covers the whole line, prefix and note about the cut included.
            EXPECT_LT(t.size(), 1200u);
            EXPECT_NE(t.find("bytes)"), std::string::npos) << "says that it is cut";
        }
    EXPECT_TRUE(found);
    EXPECT_EQ(record().namePlayer.size(), 100000u);  // the record itself is whole
}

TEST_F(RecordTest, AFailedLastSaveBeforeTheQuitIsLoggedAsAnError) {
    start();
    // The fault comes after start(), so the first run's own save goes through and only the one
    // below fails.
    online().setFault(services::Call::CloudSave, services::ErrorKind::Other);
    record().coinsCount = 3;
    record().SaveDataGameCloud();
    engine::application::quit();
    // With no frame left to pick up the result, the shutdown itself has to bring the failed save
    // into the log.
    engine::shutdownEngine(h.world());  // no frame runs after the quit
    bool logged = false;
    for (const auto& l : h.log().lines())
        logged |= l.level == engine::log::Level::Error && l.text.rfind("Saving DataGame failed: ", 0) == 0;
    EXPECT_TRUE(logged);
}

TEST_F(RecordTest, NothingIsSavedBeforeTheRecordIsLoaded) {
    h.world().content().addScene("Off",
                                 std::string(R"({"objects": [{"name": "GameManagerGlobal", "active": false,
        "components": [{"component": "GameManagerGlobal", "fields": {"coinsCount": 999, )") +
                                     test::kRecordLists + "}}]}]}");
    ASSERT_TRUE(h.loadScene("Off"));
    // The object is switched off from the start, so it is looked up with true, which includes
    // inactive ones, and not through the record's instance.
    auto all = h.world().findAll<GameManagerGlobal>(true);
    ASSERT_EQ(all.size(), 1u);
    GameManagerGlobal* g = all.front();
    g->SaveDataGameCloud();
    // The call is dropped at once, message included. The frames after it give a save started by
    // mistake the time to reach the store, where its 999 coins would show.
    EXPECT_FALSE(h.log().contains("Saved dataGame"));
    h.frames(5);
    EXPECT_TRUE(stored().is_null());
}

TEST_F(RecordTest, AFailedLoadKeepsTheStoredRecordAndNeverSavesOverIt) {
    // A text is valid JSON but not an object, so it is found under the key and then refused as a
    // record.
    store("not a record");
    start();
    EXPECT_EQ(record().recordState(), RecordState::LoadFailed);
    EXPECT_EQ(record().coinsCount, 55);  // the scene's values stay
    // After a failed first load the record holds only the scene's values, and saving those would
    // destroy whatever is stored.
    record().SaveDataGameCloud();
    h.frames(5);
    EXPECT_EQ(stored(), json("not a record"));
}

TEST_F(RecordTest, AFailedReloadKeepsSavingTheProgressTheRecordAlreadyHolds) {
    start();  // a first run: the record is initialised and saved
    ASSERT_EQ(record().recordState(), RecordState::Initialised);
    store("not a record");
    // Switching the object off and on makes the record check again, this time against the value
    // that can't be loaded.
    record().object().setActive(false);
    record().object().setActive(true);
    // The wait is for the log line because the state gives no sign: it is Initialised before the
    // failed reload and stays so.
    ASSERT_TRUE(stepUntil(
        [&] { return h.log().contains("Loading DataGame failed: the stored record is not an object"); }));
    EXPECT_EQ(record().recordState(), RecordState::Initialised);
    record().coinsCount = 777;
    record().SaveDataGameCloud();
    h.frames(5);
    // Looking up a member by name in a json text throws, so the shape is settled before the coins
    // are read.
    ASSERT_TRUE(stored().is_object());
    EXPECT_EQ(stored()["coinsData"], 777);
}

TEST_F(RecordTest, ASecondCopyOfTheRecordLeavesTheCheckToTheFirst) {
    std::string copy =
        std::string(R"({"name": "GameManagerGlobal", "components": [{"component": "GameManagerGlobal",
        "fields": {)") +
        test::kRecordLists + "}}]}";
    // Both copies stand in one scene and start with the same load, so neither has finished its
    // check before the other appears.
    h.world().content().addScene("Twice", R"({"objects": [)" + copy + ", " + copy + "]}");
    ASSERT_TRUE(h.loadScene("Twice"));
    ASSERT_TRUE(stepUntil([&] { return record().recordState() == RecordState::Initialised; }));
    // The extra frames give a late check by the second copy time to show up in the count.
    h.frames(10);
    EXPECT_EQ(h.log().count("No data found for key DataGame"), 1);
    EXPECT_EQ(h.world().findAll<GameManagerGlobal>().size(), 1u);
}

TEST_F(RecordTest, SwitchedOffAndOnTheRecordChecksAgain) {
    start();
    record().object().setActive(false);
    record().object().setActive(true);
    // The first start found no record and so didn't log this line. The second check finds what the
    // first run saved, which makes the count exactly 1.
    ASSERT_TRUE(
        stepUntil([&] { return h.log().count("Player is already registered and data is available.") == 1; }));
}

struct Stored {
    const char* name;
    const char* record;
    // Receives the record after it was brought into range and checks the fields its row is about.
    std::function<void(const GameManagerGlobal::DataGame&)> expect;
};

// These tests call fromJson directly and need neither a world nor the services.
class StoredRecord : public ::testing::TestWithParam<Stored> {};

TEST_P(StoredRecord, IsBroughtIntoRange) {
    auto d = GameManagerGlobal::DataGame::fromJson(json::parse(GetParam().record));
    ASSERT_TRUE(d);
    // The three lengths hold for every row, whether its lists are short, too long or not given at
    // all.
    EXPECT_EQ(d->shipsData.size(), 9u);
    EXPECT_EQ(d->worldsData.size(), 10u);
    EXPECT_EQ(d->levelWorldData.size(), 10u);
    GetParam().expect(*d);
}

INSTANTIATE_TEST_SUITE_P(
    Record, StoredRecord,
    ::testing::Values(
        Stored{"EmptyGivesTheNewPlayer", "{}",
               [](const auto& d) {
                   // Members that aren't in the text take the new player's values, so an empty
                   // object is a valid record.
                   EXPECT_EQ(d.missiliData, 10);
                   EXPECT_EQ(d.worldsActiveData, 1);
                   EXPECT_TRUE(d.shipsData[0]);
                   EXPECT_TRUE(d.isFirstAccess);
                   EXPECT_FLOAT_EQ(d.volumeMusicsData, 1.0f);
               }},
        Stored{"NegativeCounters", R"({"missiliData": -5, "coinsData": -1, "missionIndexData": -3})",
               [](const auto& d) {
                   // A negative count becomes 0 and not the default: -5 missiles give 0, though a
                   // new player has 10.
                   EXPECT_EQ(d.missiliData, 0);
                   EXPECT_EQ(d.coinsData, 0);
                   EXPECT_EQ(d.missionIndexData, 0);
               }},
        Stored{"WrongTypes",
               R"({"missiliData": "ten", "coinsData": 1.5, "namePlayerData": 3, "isFirstAccess": 0})",
               [](const auto& d) {
                   // A value of the wrong type counts as not given. "ten" leaves 10 missiles, 1.5
                   // is no whole number and leaves 0 coins, and the number 0 isn't taken for
                   // false.
                   EXPECT_EQ(d.missiliData, 10);
                   EXPECT_EQ(d.coinsData, 0);
                   EXPECT_EQ(d.namePlayerData, "");
                   EXPECT_TRUE(d.isFirstAccess);
               }},
        Stored{"WorldOutOfRange", R"({"worldsActiveData": 0})",
               [](const auto& d) { EXPECT_EQ(d.worldsActiveData, 1); }},
        Stored{"WorldTooHigh", R"({"worldsActiveData": 11})",
               [](const auto& d) { EXPECT_EQ(d.worldsActiveData, 10); }},
        Stored{"ClearedCounts", R"({"levelWorldData": [60, -1, 7]})",
               [](const auto& d) {
                   // Each entry is limited on its own: 60 becomes 50, -1 becomes 0 and 7 stays.
                   // Seven zeros then fill the list up to its ten worlds.
                   EXPECT_EQ(d.levelWorldData, (std::vector<int>{50, 0, 7, 0, 0, 0, 0, 0, 0, 0}));
               }},
        Stored{"LongListsAreCut",
               R"({"shipsData": [true, true, true, true, true, true, true, true, true, true, true]})",
               [](const auto& d) { EXPECT_TRUE(d.shipsData[8]); }},
        Stored{"SelectedShipOutOfRange", R"({"selectIndexData": 12})",
               [](const auto& d) { EXPECT_EQ(d.selectIndexData, 0); }},
        Stored{"SelectedShipNotOwned", R"({"selectIndexData": 3, "shipsData": [false, false, false, false]})",
               [](const auto& d) {
                   // Ship 3 isn't owned, so the selection falls back to ship 0. That ship is owned
                   // from then on even though the record said false, so the selected ship is one
                   // the player has.
                   EXPECT_EQ(d.selectIndexData, 0);
                   EXPECT_TRUE(d.shipsData[0]);
               }},
        Stored{"SelectedShipOwned", R"({"selectIndexData": 3, "shipsData": [true, false, false, true]})",
               [](const auto& d) { EXPECT_EQ(d.selectIndexData, 3); }},
        Stored{"Volumes", R"({"volumeMusicsData": 3, "volumeSoundsData": -1})",
               [](const auto& d) {
                   // Volumes are limited to the range 0 to 1, so 3 becomes 1 and -1 becomes 0.
                   EXPECT_FLOAT_EQ(d.volumeMusicsData, 1.0f);
                   EXPECT_FLOAT_EQ(d.volumeSoundsData, 0.0f);
               }},
        Stored{"HugeNumber", R"({"coinsData": 99999999999})",
               [](const auto& d) { EXPECT_EQ(d.coinsData, 0); }},
        // At the integer limit the next coin picked up would wrap to a negative count.
        Stored{"CountersNearTheLimit", R"({"coinsData": 2147483647, "missionIndexData": 2147483647})",
               [](const auto& d) {
                   // 2147483647 still fits an int and is cut to the cap, which leaves more than a
                   // billion before the limit. The 99999999999 coins of the row above don't fit
                   // and give the default of 0 instead.
                   EXPECT_EQ(d.coinsData, 999'999'999);
                   EXPECT_EQ(d.missionIndexData, 999'999'999);
               }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(StoredRecordShape, AnythingButAnObjectIsAFailedLoad) {
    // All of these parse as JSON. Even the empty list is refused, while an empty object gives a
    // new player.
    for (const char* text : {"[]", "\"text\"", "12", "null", "true"})
        EXPECT_FALSE(GameManagerGlobal::DataGame::fromJson(json::parse(text))) << text;
}

}  // namespace
