// The mission manager's counters, their clamps and the HUD labels.
#include <gtest/gtest.h>

#include "game/frontend/VantorAuthentication.h"
#include "tests/game/game_fixture.h"

namespace {

class ManagerCounters : public test::GameTest {
protected:
    void SetUp() override { enterWorld(); }
};

// One row: the counter starts at held, inc is added and dec taken away, and expect is the result
// after the clamp.
struct Spend {
    int held, inc, dec, expect;
};

// The clamp applies to the result: 0 + 2 - 5 would be -3 and becomes 0, while 5 + 3 - 2 stays 6.
// No frame runs between the calls and the label checks, so each call has to write its own label.
TEST_F(ManagerCounters, MissilesShieldsAndMagnetsNeverGoBelowZero) {
    for (Spend s :
         {Spend{0, 0, 1, 0}, Spend{0, 6, 0, 6}, Spend{0, 2, 5, 0}, Spend{3, 0, 1, 2}, Spend{5, 3, 2, 6}}) {
        manager().missili = manager().shield = manager().magnete = s.held;
        manager().MissiliManager(s.inc, s.dec);
        manager().ShieldManager(s.inc, s.dec);
        manager().MagneteManager(s.inc, s.dec);
        EXPECT_EQ(manager().missili, s.expect) << s.held << " + " << s.inc << " - " << s.dec;
        EXPECT_EQ(manager().shield, s.expect);
        EXPECT_EQ(manager().magnete, s.expect);
        EXPECT_EQ(text("Canvas/HUD/Missiles"), std::to_string(s.expect));
        EXPECT_EQ(text("Canvas/HUD/Shields"), std::to_string(s.expect));
        EXPECT_EQ(text("Canvas/HUD/Magnets"), std::to_string(s.expect));
    }
}

TEST_F(ManagerCounters, LabelsShowTheCountersInTheirFormats) {
    EXPECT_EQ(text("Canvas/HUD/Lives"), "x 2");
    EXPECT_EQ(text("Canvas/HUD/Mission"), "MIS 0");
    manager().ScoreIncrease(250);
    manager().ScoreIncrease(100);
    EXPECT_EQ(text("Canvas/HUD/Score"), "350");
    // The game starts with 2 lives, so the three calls go 2, 1, 0 and then 0 again.
    manager().LifeDecrease(1);
    manager().LifeDecrease(1);
    manager().LifeDecrease(1);  // no spare ship left: stays at 0
    EXPECT_EQ(manager().life, 0);
    EXPECT_EQ(text("Canvas/HUD/Lives"), "x 0");
    manager().MissionChange(1);
    EXPECT_EQ(text("Canvas/HUD/Mission"), "MIS 1");
    EXPECT_EQ(record().missionIndex, 1);
    // The HUD and the record use the mission index, which starts at 0, while the mission panel
    // counts from 1: index 1 reads MISSION 2.
    manager().LevelMissionDisplay();
    EXPECT_EQ(text("Canvas/MissionPanel/Wave"), "MISSION 2");
}

// 30 - 50 leaves -20, where missiles, shields and magnets would stop at 0. Code that must not
// overspend has to compare the price with the balance before it calls CoinsManagerMine.
TEST_F(ManagerCounters, CoinsShowOnAllThreeLabelsAndSpendingHasNoFloor) {
    manager().CoinsManagerPlus(30);
    manager().CoinsManagerMine(50);
    EXPECT_EQ(manager().coins, -20);
    for (const char* l : {"Canvas/HUD/Coins", "Canvas/StorePanel/Coins", "Canvas/PanelStoreCoinsLevel/Coins"})
        EXPECT_EQ(text(l), "-20") << l;
}

// Awards are checked in the record, not in the manager's counters. The missile award adds to what
// is there: 19 is the 9 awarded on top of 10. Each award writes one save, and the log is compared
// with its earlier count because entering the world may already have saved.
TEST_F(ManagerCounters, AwardsGoIntoTheRecordAndAreSaved) {
    int saves = h.log().count("Saved dataGame");
    manager().CoinsManagerAward(5000);
    manager().MissiliManagerAward(9);
    EXPECT_EQ(record().coinsCount, 5000);
    EXPECT_EQ(record().missiliCount, 19);
    EXPECT_EQ(h.log().count("Saved dataGame"), saves + 2);
}

TEST_F(ManagerCounters, TheWorldBarIsFullPastTheLastMission) {
    manager().challengeWorld = 12;  // of 10
    // challengeWorld was set directly, without a method that refreshes the HUD, so a frame has to
    // pass before the bar and label follow. 12 of 10 would fill 1.2; the bar is held at 1 while
    // the label keeps the true 12.
    h.frames(1);
    auto* bar =
        h.world().find("Canvas/HUD/WorldProgressTrack/WorldProgress")->getComponent<engine::ui::Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    EXPECT_EQ(text("Canvas/HUD/WorldCount"), "12");
}

TEST_F(ManagerCounters, TheMenuLetsTheSceneRunAfterTheManagersStartStoppedIt) {
    EXPECT_EQ(h.time().timeScale(), 1.0f);
    EXPECT_TRUE(h.world().find("Canvas/StartMenu"));
    EXPECT_FALSE(h.world().find("Canvas/OptionsMenu"));
}

// Kept apart from ManagerCounters, whose SetUp has already entered the world: here the record must
// be filled in before the manager copies it.
class ManagerFromRecord : public test::GameTest {};

// The manager works on its own copies, and SaveDataLocal carries them back to the record. With
// selectIndex 0, challengeWorld comes from levelWorld[0] and returns to the same slot: 7 goes in,
// 8 comes out.
TEST_F(ManagerFromRecord, CopiesTheRecordAndSavesItBack) {
    enterWorld("Level_1", [](game::GameManagerGlobal& g) {
        g.coinsCount = 40;
        g.missiliCount = 2;
        g.selectIndex = 0;
        g.missionIndex = 8;
        g.levelWorld[0] = 7;
    });
    EXPECT_EQ(manager().coins, 40);
    EXPECT_EQ(manager().missili, 2);
    EXPECT_EQ(manager().missionPlayer, 8);
    EXPECT_EQ(manager().challengeWorld, 7);
    EXPECT_EQ(text("Canvas/HUD/Coins"), "40");
    manager().challengeWorld = 8;
    manager().coins = 41;
    manager().SaveDataLocal();
    EXPECT_EQ(record().levelWorld[0], 8);
    EXPECT_EQ(record().coinsCount, 41);
}

}  // namespace

namespace {

class Leaderboard : public test::GameTest {};

// Each call adds one point, so two calls give 2. Once isInitializeVantorServices is false, a third
// call leaves the score as it was.
TEST_F(Leaderboard, AClearedMissionAddsOnePointWhileTheServicesAreUp) {
    enterWorld();
    manager().AddValueLeaderboards();
    manager().AddValueLeaderboards();
    auto mine = wait(online().leaderboards().getPlayerScore("Leaderboard_Worlds_Zentharo"));
    ASSERT_TRUE(mine.ok());
    // The request can succeed and still hold no score for this player, so both levels are checked
    // before the score is read.
    ASSERT_TRUE(mine.value());
    EXPECT_DOUBLE_EQ(mine.value()->score, 2.0);
    EXPECT_EQ(mine.value()->tier, "Captain");
    game::VantorAuthentication::isInitializeVantorServices = false;
    manager().AddValueLeaderboards();
    auto still = wait(online().leaderboards().getPlayerScore("Leaderboard_Worlds_Zentharo"));
    EXPECT_DOUBLE_EQ(still.value()->score, 2.0);
}

}  // namespace

namespace {

class StraightIntoAWorld : public test::GameTest {};

// A run that starts in the world scene: the manager is made before the stored record has loaded.
TEST_F(StraightIntoAWorld, TheManagerTakesTheStoredRecordOnceItArrives) {
    signIn();
    // Starting from a new player's record keeps the other fields valid; only the two values the
    // test looks for are changed. It has to be stored before the scene loads, or there would be
    // nothing to arrive.
    nlohmann::json r = game::GameManagerGlobal::DataGame::newPlayer().toJson();
    r["coinsData"] = 500;
    r["missionIndexData"] = 6;
    ASSERT_TRUE(wait(online().cloudSave().save({{"DataGame", r}})).ok());
    ASSERT_TRUE(h.loadScene("Level_1"));
    ASSERT_TRUE(stepUntil([&] { return record().mayBeSaved(); }));
    EXPECT_EQ(manager().coins, 500);
    EXPECT_EQ(text("Canvas/HUD/Coins"), "500");
    EXPECT_EQ(text("Canvas/HUD/Mission"), "MIS 6");
    // Saving copies the manager's counters over the record. Had the manager kept the values it was
    // made with, this call would replace the stored 500 coins, so reading them back proves that it
    // took the record first.
    manager().SaveDataLocal();
    auto stored = wait(online().cloudSave().load({"DataGame"}));
    EXPECT_EQ(stored.value().at("DataGame")["coinsData"], 500);
}

}  // namespace
