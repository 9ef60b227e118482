// The mission script: GO and the 2 s start, the 0.25 s poll, the gates, the step sequence of each mission
// band, the mini-boss step, the cleared mission, the world end, bad counts, arrays and ship states, and a
// headless run of a whole mission.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/runner/session.h"
#include "game/core/Player_Script.h"
#include "game/core/ShipHealth.h"
#include "game/mission/Level.h"
#include "game/setup.h"
#include "tests/game/game_fixture.h"

using game::Level;
using game::Player_Script;
using State = game::Player_Script::Player_State;

namespace {

// Fixture for the mission's step machine, watched through its log: a sink stores each line with
// its frame number, and the tests read the order of steps, their timing and their number from
// there. Helpers press GO, run frames at 60 a second and clear the enemies that would hold up the
// next step.
class MissionScript : public test::GameTest {
protected:
    using Mark = std::pair<int, std::string>;  // frame, line

    void SetUp() override {
        enterWorld();
        ASSERT_TRUE(Level::instance);
        // Small packs, quickly spawned: the steps' own waits set the pace.
        level().placeholderEnemies = {1, 1};
        level().placeholderInterval = 0.05f;
        // The count of cleared missions stops at 50, so it can never reach 51.
        manager().numChallenges = 51;  // no boss unless a test asks for one
        // The random source is shared by the whole process; a fixed seed makes the choice of packs
        // the same in each run.
        engine::random().reseed(11);
        sink = engine::log::addSink([this](const engine::log::Line& l) {
            marks.emplace_back(static_cast<int>(h.time().frameCount()), l.text);
        });
    }
    // The sink captures this fixture. Left in place, the next log line would be written into an
    // object that no longer exists.
    void TearDown() override { engine::log::removeSink(sink); }

    Level& level() { return *Level::instance; }
    engine::Object& levelObject() { return level().object(); }
    Player_Script& ship() { return *Player_Script::singleton; }
    int frame() { return static_cast<int>(h.time().frameCount()); }

    // The GO button; the next frame starts the mission.
    void go() {
        // The button leaves a flag that the mission sees in the next frame. That frame is goFrame,
        // from which the tests count their delays.
        manager().StartGameScene();
        h.frames(1);
        goFrame = frame();
    }
    // Frames in which the player shoots down every enemy the moment it appears.
    void play(double s) {
        // The enemies are cleared after each frame, so none is left when the next poll looks at
        // the gate.
        for (int i = static_cast<int>(s * 60); i > 0; --i) {
            h.frames(1);
            shootAll();
        }
    }
    // The level's children are packs and their children are enemies. The emptied packs stay where
    // they are, and the gate has to accept them.
    void shootAll() {
        for (engine::Object* pack : levelObject().children())
            for (engine::Object* e : pack->children())
                h.world().destroy(*e);
    }
    // `done` is tried before the first frame and once more after the last, so a condition met on
    // the final frame still counts.
    bool playUntil(const std::function<bool()>& done, double maxSeconds = 300) {
        for (int i = static_cast<int>(maxSeconds * 60); i > 0 && !done(); --i) {
            h.frames(1);
            shootAll();
        }
        return done();
    }
    // A member that holds up the step machine until it is destroyed.
    engine::Object& blocker() {
        engine::Object& b = h.make("Blocker", &levelObject());
        // The child is what makes this hold the gate: a member without children is taken for an
        // empty pack. shootAll() would remove the child, so tests with a blocker run plain frames.
        h.make("Part", &b);
        return b;
    }
    static bool isStepLine(const std::string& t) {
        return t.rfind("INIZIO CASE ", 0) == 0 || t.rfind("TERMINE CASE ", 0) == 0 ||
               t.rfind("FINE CASE ", 0) == 0;
    }
    std::vector<std::string> stepLines() const {
        std::vector<std::string> out;
        for (const auto& [f, t] : marks)
            if (isStepLine(t)) out.push_back(t);
        return out;
    }
    // Compares whole lines, not parts. The size of the result is how often the line was logged,
    // and its values are the frames.
    std::vector<int> framesOf(const std::string& line) const {
        std::vector<int> out;
        for (const auto& [f, t] : marks)
            if (t == line) out.push_back(f);
        return out;
    }
    // This routine does the polling. Right after GO it is not running yet; StartLevel is, and it
    // covers the first two seconds.
    bool machineRunning() { return level().isRoutineRunning("StartLevelGo"); }
    // A path that finds nothing counts as not shown, so a wait may ask for a panel before it
    // exists.
    bool shown(const char* path) { return at(path) && at(path)->activeInHierarchy(); }
    // Straight to step 16 at the first poll, as after a mini-boss.
    void goToStep16(int cleared) {
        manager().challengeWorld = cleared;
        go();
        // Written during the two seconds before the first poll. That poll, 120 frames after GO,
        // therefore goes straight to counting the mission.
        level().ripeat = 16;
        level().miniBossGenerated = true;
    }

    // The ship's own death with spare ships left: it comes back after the respawn delay.
    void loseShipWithSparesLeft() {
        // Health at zero is what tells a lost ship from one merely hidden: the level waits for the
        // first to come back and not for the second. The timer set at the end starts the respawn.
        game::IVA_Player::ivaPlayer->currentHealthPlayer = 0;
        manager().ColliderOffPlayer();
        manager().LifeDecrease(1);
        manager().DisablePlayer();
        game::OnOffPlayer::onOff->activeTimer = true;
    }

    int sink = 0;
    int goFrame = 0;
    std::vector<Mark> marks;
};

TEST_F(MissionScript, GoResetsTheMissionOnceAndThePollsBeginTwoSecondsLater) {
    // Values a new mission must not keep, so that the reset can be seen.
    manager().score = 900;
    manager().life = 0;
    manager().displayBonus = 40;
    go();
    EXPECT_FALSE(manager()._onPlay) << "cleared in the frame that saw it";
    EXPECT_TRUE(level().isRoutineRunning("StartLevel"));
    EXPECT_EQ(manager().score, 0);
    EXPECT_EQ(manager().life, 2);
    EXPECT_EQ(manager().displayBonus, 0);
    EXPECT_TRUE(level().EndWave);
    EXPECT_TRUE(manager().levelActive);
    EXPECT_EQ(text("Canvas/HUD/Lives"), "x 2");
    EXPECT_TRUE(manager().player->activeSelf()) << "the ship enters";
    EXPECT_EQ(ship().playerState, State::IN_SCENE);
    // 119 frames and then one more pin the start to exactly 2 s: a start one frame early or late
    // would fail.
    h.frames(119);
    EXPECT_FALSE(machineRunning());
    h.frames(1);
    EXPECT_TRUE(machineRunning()) << "2 s after GO";
    EXPECT_EQ(level().ripeat, 0);
    h.frames(12);
    EXPECT_EQ(level().ripeat, 1) << "step 0 takes 0.2 s";
    play(1);
    ASSERT_EQ(framesOf("INIZIO CASE 1").size(), 1u);
    // Step 0 ends 132 frames after GO, and the next poll is 15 frames later, at 147.
    EXPECT_EQ(framesOf("INIZIO CASE 1")[0], goFrame + 120 + 12 + 15) << "then the next poll, 0.25 s later";
    EXPECT_FALSE(level().isRoutineRunning("StartLevel"));
    // Looks again after a second of play: a GO flag that stayed set would have started the mission
    // twice.
    EXPECT_EQ(framesOf("INIZIO CASE 1").size(), 1u) << "one mission, started once";
}

TEST_F(MissionScript, AFailedGatePollsEveryQuarterSecondAndStepOneSaysSo) {
    engine::Object& b = blocker();
    go();
    // 252 frames: the first poll of step 1 is at 147, then one comes every 15, which makes eight.
    // Seven are asked for, as rounding may cost the last frame.
    h.frames(static_cast<int>((2.2 + 2) * 60));  // nobody shoots
    std::vector<int> polls = framesOf("TERMINE CASE 1");
    ASSERT_GE(polls.size(), 7u);
    for (std::size_t i = 1; i < polls.size(); ++i)
        EXPECT_EQ(polls[i] - polls[i - 1], 15);
    EXPECT_TRUE(framesOf("INIZIO CASE 1").empty());
    EXPECT_EQ(level().ripeat, 1);
    h.world().destroy(b);
    // One frame more than the poll interval, so a poll falls inside it wherever the last one was.
    h.frames(16);
    EXPECT_EQ(framesOf("INIZIO CASE 1").size(), 1u) << "the next poll performs the step";
}

TEST_F(MissionScript, TheGateWaitsForEveryPackToBeEmpty) {
    manager().challengeWorld = 13;                            // band 2: step 0, then step 3
    engine::Object& packA = h.make("PackA", &levelObject());  // spawned nothing yet: empty
    engine::Object& packB = h.make("PackB", &levelObject());
    engine::Object& enemy = h.make("Enemy", &packB);
    h.make("Part", &enemy);
    go();
    // Time for step 0 and then eight polls, all refused because of the one enemy.
    h.frames(120 + 12 + 15 * 8);
    // The step number has already moved on to 3. The gate holds back the step's work, not its
    // number.
    EXPECT_EQ(level().ripeat, 3);
    EXPECT_TRUE(framesOf("INIZIO CASE 3").empty()) << "held by the enemy of the second pack";
    EXPECT_TRUE(stepLines().empty()) << "only step 1 speaks at a failed gate";
    // With its enemy gone PackB is as empty as PackA. Both objects are still there, and the step
    // must go ahead.
    h.world().destroy(enemy);
    h.frames(16);
    EXPECT_EQ(framesOf("INIZIO CASE 3").size(), 1u) << "an empty pack and an empty container hold nothing";
    EXPECT_TRUE(packA.childCount() == 0);
}

// `cleared` is the count of missions before GO, and `steps` lists the step lines expected up to
// the fly-out, in order and with nothing between them.
struct BandCase {
    int cleared;
    std::vector<std::string> steps;
};

// For 0 to 12 cleared missions. Step 1 logs TERMINE CASE 1 both when it ends and when its gate is
// refused, so its single place here also shows that no poll of step 1 was refused. Step 16 logs no
// line of its own, which is why the list ends with 15.
const std::vector<std::string> kBand1 = {"INIZIO CASE 1", "TERMINE CASE 1", "INIZIO CASE 2", "FINE CASE 2",
                                         "INIZIO CASE 3", "FINE CASE 3",    "INIZIO CASE 4", "FINE CASE 4",
                                         "INIZIO CASE 5", "INIZIO CASE 6",  "INIZIO CASE 7", "FINE CASE 7",
                                         "INIZIO CASE 15"};
// For 13 to 24 cleared: step 0 leads straight to step 3, and steps 10 to 12 come in before the
// mini-boss step.
const std::vector<std::string> kBand2 = {
    "INIZIO CASE 3", "FINE CASE 3", "INIZIO CASE 4",  "FINE CASE 4",    "INIZIO CASE 5",  "INIZIO CASE 6",
    "INIZIO CASE 7", "FINE CASE 7", "INIZIO CASE 10", "INIZIO CASE 11", "INIZIO CASE 12", "INIZIO CASE 15"};
// For 25 to 36 cleared: it begins at step 4, and after step 7 it takes 9, 10, 13 and 14.
const std::vector<std::string> kBand3 = {
    "INIZIO CASE 4", "FINE CASE 4",    "INIZIO CASE 5",  "INIZIO CASE 6",  "INIZIO CASE 7", "FINE CASE 7",
    "INIZIO CASE 9", "INIZIO CASE 10", "INIZIO CASE 13", "INIZIO CASE 14", "INIZIO CASE 15"};
// From 37 cleared on, 50 included: it also begins at step 4, but takes 8 and then 11 to 14.
const std::vector<std::string> kBand4 = {"INIZIO CASE 4",  "FINE CASE 4",    "INIZIO CASE 5",
                                         "INIZIO CASE 6",  "INIZIO CASE 7",  "FINE CASE 7",
                                         "INIZIO CASE 8",  "INIZIO CASE 11", "INIZIO CASE 12",
                                         "INIZIO CASE 13", "INIZIO CASE 14", "INIZIO CASE 15"};

// Adds the band parameter to the mission fixture, so each case runs in a fresh scene with its own
// log.
class MissionBands : public MissionScript, public ::testing::WithParamInterface<BandCase> {};

TEST_P(MissionBands, StepsInTheOrderOfTheBandThenTheFlyOut) {
    const BandCase& c = GetParam();
    manager().challengeWorld = c.cleared;
    go();
    // Enemies are cleared as they appear, so the length of the run comes from the steps' own
    // waits. The state END_MISSION marks the fly-out.
    ASSERT_TRUE(playUntil([&] { return ship().playerState == State::END_MISSION; }));
    EXPECT_EQ(stepLines(), c.steps) << "cleared " << c.cleared;
    EXPECT_EQ(framesOf("MiniBossInst").size(), c.cleared <= 49 ? 1u : 0u) << "none once 50 are cleared";
    // The count rises by one and stops at 50: 49 gives 50, and 50 stays 50.
    EXPECT_EQ(manager().challengeWorld, std::min(c.cleared + 1, 50));
    EXPECT_FALSE(machineRunning()) << "the mission end stops the polls";
    EXPECT_TRUE(framesOf("Level: challengeWorld").empty());
}

// The first and last count of each band, so a limit that is off by one sends a case through a
// neighbour's steps. 50 shares the steps of the last band but gets no mini-boss.
INSTANTIATE_TEST_SUITE_P(EachBandAndItsEdges, MissionBands,
                         ::testing::Values(BandCase{0, kBand1}, BandCase{12, kBand1}, BandCase{13, kBand2},
                                           BandCase{24, kBand2}, BandCase{25, kBand3}, BandCase{36, kBand3},
                                           BandCase{37, kBand4}, BandCase{49, kBand4}, BandCase{50, kBand4}));

TEST_F(MissionScript, AtFiftyClearedStepSixteenFollowsTheMiniBossStepTwoSecondsLater) {
    manager().challengeWorld = 50;
    go();
    // Set during the start wait, so the first poll performs the mini-boss step without the steps
    // before it.
    level().ripeat = 15;
    // 4.45 s are 267 frames: step 15 runs at 120, the mission is counted 135 frames later at 255,
    // and a few frames are left over.
    play(2 + 2.25 + 0.2);
    ASSERT_EQ(framesOf("INIZIO CASE 15").size(), 1u);
    int miniBossStep = framesOf("INIZIO CASE 15")[0];
    EXPECT_TRUE(framesOf("MiniBossInst").empty());
    EXPECT_TRUE(level().miniBossGenerated) << "a mission without a mini-boss";
    int counted = -1;
    // GO or other parts may save as well, so the first save at or after the mini-boss step is
    // taken as the counting.
    for (int f : framesOf("Saved dataGame"))
        if (f >= miniBossStep && counted < 0) counted = f;
    EXPECT_EQ(counted - miniBossStep, 120 + 15) << "2 s, then the next poll counts the mission";
    EXPECT_EQ(manager().challengeWorld, 50);
}

struct ClearedCase {
    int before, after;
};

TEST_F(MissionScript, TheClearedMissionRaisesTheCountSavesAndFliesTheShipOut) {
    // An ordinary mission, the one that reaches 50, and one played with 50 already cleared, where
    // the count stays but the rest must still happen.
    for (ClearedCase c : {ClearedCase{3, 4}, ClearedCase{49, 50}, ClearedCase{50, 50}}) {
        // The three missions run one after another in the same scene, so these values are read
        // anew each time and the checks are on the differences.
        int mission = manager().missionPlayer;
        int saves = h.log().count("Saved dataGame");
        goToStep16(c.before);
        // The first poll comes exactly here and counts the mission. The fly-out is still 150
        // frames away.
        h.frames(120);
        EXPECT_EQ(manager().challengeWorld, c.after) << c.before;
        EXPECT_EQ(record().levelWorld[0], c.after) << "copied into the record";
        EXPECT_EQ(manager().missionPlayer, mission + 1);
        EXPECT_EQ(text("Canvas/HUD/Mission"), "MIS " + std::to_string(mission + 1));
        EXPECT_EQ(h.log().count("Saved dataGame"), saves + 1);
        EXPECT_NE(ship().playerState, State::END_MISSION);
        // Stops one frame before the end of the two waits, 60 + 90 = 150 frames; the single frame
        // after it must bring the change of state.
        h.frames(60 + 90 - 1);
        EXPECT_NE(ship().playerState, State::END_MISSION) << "1 s, then 1.5 s with the ship there";
        h.frames(1);
        EXPECT_EQ(ship().playerState, State::END_MISSION);
        EXPECT_FALSE(manager().player->getComponent<engine::Collider>()->enabled());
        EXPECT_FALSE(machineRunning());
        ASSERT_TRUE(stepUntil([&] { return shown("Canvas/EndMissionPopup"); }, 60 * 30)) << c.before;
        // The panel is up before the routine has finished. It is left to run out, so the count is
        // checked after all its work and before the panel is closed.
        ASSERT_TRUE(stepUntil([&] { return !manager().isRoutineRunning("MissionEnd"); }, 60 * 30));
        EXPECT_EQ(manager().challengeWorld, c.after) << "counted once";
        manager().EndMissionPanel();  // collect, back to the start menu
        h.frames(1);
    }
    auto point = wait(online().leaderboards().getPlayerScore(manager().leaderboardId()));
    ASSERT_TRUE(point.ok());
    ASSERT_TRUE(point.value().has_value());
    // One point for each of the three rounds, including the one in which the count stayed at 50.
    EXPECT_DOUBLE_EQ(point.value()->score, 3) << "one leaderboard point a cleared mission";
}

TEST_F(MissionScript, AWaitForADeadShipCountsTheMissionOnce) {
    goToStep16(7);
    manager().DisablePlayer();
    game::IVA_Player::ivaPlayer->currentHealthPlayer = 0;  // dead, waiting to respawn
    int saves = h.log().count("Saved dataGame");
    // Ten more polls pass with the ship still dead. Each enters step 16 again, and none may count
    // or save the mission a second time.
    h.frames(120 + 60 + 15 * 10);
    EXPECT_EQ(manager().challengeWorld, 8);
    EXPECT_EQ(h.log().count("Saved dataGame"), saves + 1);
    EXPECT_TRUE(machineRunning()) << "polling for the ship";
    EXPECT_EQ(level().ripeat, 16);
    manager().ActivePlayer();
    int back = frame();
    ASSERT_TRUE(playUntil([&] { return ship().playerState == State::END_MISSION; }, 3));
    // The 1.5 s wait is 90 frames and starts at the poll that finds the ship, which can take up to
    // 15 more. The last 2 are slack.
    EXPECT_GE(frame() - back, 90) << "the next poll finds it, then 1.5 s";
    EXPECT_LE(frame() - back, 90 + 15 + 2);
    EXPECT_EQ(manager().challengeWorld, 8);
    EXPECT_EQ(h.log().count("Saved dataGame"), saves + 1);
}

// A ship lost during the wait before the fly-out comes back with its respawn; the fly-out must still follow.
TEST_F(MissionScript, AShipLostJustBeforeTheFlyOutStillReachesTheMissionEnd) {
    goToStep16(3);
    h.frames(120 + 60 + 30);  // the 2 s start, 1 s of counting, half of the 1.5 s wait
    ASSERT_NE(ship().playerState, State::END_MISSION);
    // The wait began with a living ship, so the check made at its start is out of date when it
    // ends. The machine has to notice the loss and wait for the respawn.
    loseShipWithSparesLeft();
    // 40 s leave room for the respawn, a new wait and the flight out.
    EXPECT_TRUE(stepUntil([&] { return shown("Canvas/EndMissionPopup"); }, 60 * 40))
        << "state " << static_cast<int>(ship().playerState) << ", machine running " << machineRunning();
    EXPECT_EQ(manager().challengeWorld, 4) << "counted once";
}

TEST_F(MissionScript, AShipLostJustBeforeLeavingTheWorldStillReachesTheWorldEnd) {
    // Four missions are cleared and this one makes five, which brings the boss in place of the
    // fly-out.
    manager().numChallenges = 5;
    goToStep16(4);
    ASSERT_TRUE(playUntil([&] { return level().ripeat == 17 && level().bossGenerated; }, 15));
    play(1);  // the next poll starts the world end and its 2.5 s wait
    ASSERT_NE(ship().playerState, State::OUT_SCENE);
    // Lost inside the 2.5 s wait, after the decision to end the world and before the ship has
    // started to leave.
    loseShipWithSparesLeft();
    EXPECT_TRUE(playUntil([&] { return shown("Canvas/PopUpEndWorld"); }, 40))
        << "state " << static_cast<int>(ship().playerState) << ", machine running " << machineRunning();
}

TEST_F(MissionScript, WithTheShipAwayButAliveTheMissionEndStillComes) {
    goToStep16(2);
    // Hidden with health left and the respawn timer off: waiting for this ship would never end, so
    // the mission end has to start without it.
    manager().DisablePlayer();  // hidden with its health: nothing will fly it out
    game::OnOffPlayer::onOff->activeTimer = false;
    // One frame after the count and its 1 s. The further 1.5 s before a fly-out do not apply, as
    // there is no ship to fly.
    h.frames(120 + 60 + 1);
    EXPECT_FALSE(machineRunning());
    EXPECT_TRUE(manager().isRoutineRunning("MissionEnd"));
    ASSERT_TRUE(stepUntil([&] { return shown("Canvas/EndMissionPopup"); }, 60 * 10));
    EXPECT_EQ(manager().challengeWorld, 3);
}

TEST_F(MissionScript, AfterTheLastMissionTheBossComesAndItsDeathEndsTheWorld) {
    manager().numChallenges = 5;
    goToStep16(4);
    ASSERT_TRUE(playUntil([&] { return !framesOf("BossInst").empty(); }, 5));
    EXPECT_EQ(manager().challengeWorld, 5);
    EXPECT_NE(ship().playerState, State::END_MISSION) << "the boss, not the fly-out";
    EXPECT_TRUE(manager().bossActive);
    // The boss is announced in the log first, and bossGenerated follows later. Step 17 then waits
    // for its death, which playUntil() brings about by clearing the packs.
    ASSERT_TRUE(playUntil([&] { return level().bossGenerated; }, 10));
    EXPECT_EQ(level().ripeat, 17);
    ASSERT_TRUE(playUntil([&] { return ship().playerState == State::OUT_SCENE; }, 10));
    EXPECT_EQ(level().ripeat, Level::kIdleStep);
    EXPECT_FALSE(machineRunning());
    ASSERT_TRUE(playUntil([&] { return shown("Canvas/PopUpEndWorld"); }, 30)) << "the ship leaves the world";
    // The world end sets the count to 1, so the 5 reached above is not kept.
    EXPECT_EQ(manager().challengeWorld, 1);
}

TEST_F(MissionScript, TheBossComesWhateverTheShipAndWithItAwayTheWorldEndStillComes) {
    manager().numChallenges = 5;
    goToStep16(4);
    manager().DisablePlayer();
    game::OnOffPlayer::onOff->activeTimer = false;
    ASSERT_TRUE(playUntil([&] { return level().bossGenerated; }, 15));
    EXPECT_EQ(framesOf("BossInst").size(), 1u);
    ASSERT_TRUE(playUntil([&] { return manager().isRoutineRunning("SaveDeadBoss"); }, 5));
    // A respawn during the world end would put a ship back into a scene that is being closed.
    EXPECT_FALSE(game::OnOffPlayer::onOff->enablePlayer) << "no respawn into the world end";
    EXPECT_EQ(level().ripeat, Level::kIdleStep);
    std::size_t lines = marks.size();
    play(2);
    // With a ship to fly out the polls stop; without one they go on at the idle step, which must
    // do nothing and log no step line.
    EXPECT_TRUE(machineRunning()) << "idle polls";
    EXPECT_EQ(level().ripeat, Level::kIdleStep);
    for (std::size_t i = lines; i < marks.size(); ++i)
        EXPECT_FALSE(isStepLine(marks[i].second)) << marks[i].second;
    ASSERT_TRUE(stepUntil([&] { return shown("Canvas/PopUpEndWorld"); }, 60 * 10));
}

TEST_F(MissionScript, ACountOutsideZeroToFiftyIsBroughtBackWithOneLine) {
    struct Case {
        int cleared, kept;
        const char* firstStep;
    };
    for (Case c : {Case{57, 50, "INIZIO CASE 4"}, Case{-3, 0, "INIZIO CASE 1"}}) {
        // Each case counts its own lines, and the warning must come once per mission.
        marks.clear();
        // The first case's mission is still running. Its routines would go on polling beside those
        // of the second.
        level().stopAllRoutines();
        manager().challengeWorld = c.cleared;
        go();
        play(2.5 + 1);
        EXPECT_EQ(manager().challengeWorld, c.kept);
        // The whole line is compared, so both the count found and the count used must be right: 57
        // becomes 50 and plays the last band from step 4, and -3 becomes 0 and plays the first
        // from step 1.
        std::string line = "Level: challengeWorld " + std::to_string(c.cleared) +
                           " is outside 0..50, taken as " + std::to_string(c.kept);
        EXPECT_EQ(framesOf(line).size(), 1u) << line;
        ASSERT_FALSE(stepLines().empty()) << c.cleared << ": the machine goes on";
        EXPECT_EQ(stepLines()[0], c.firstStep);
        // Whole packs are removed this time, so nothing of the first case can hold the gate of the
        // second.
        for (engine::Object* pack : levelObject().children())
            h.world().destroy(*pack);
        h.frames(1);
    }
}

TEST_F(MissionScript, AMissingVerticalPackEndsOnlyTheSelectorThatAskedForIt) {
    // Emptied after the scene has loaded, because a scene with this array empty is refused at
    // load.
    level().waveEnemy_Vertical.clear();
    go();
    play(2.5 + 20);
    // The selectors ask for the last element, and with no templates that index is 0 - 1 = -1.
    const std::string line = "Level: waveEnemy_Vertical[-1] is out of range (0 templates)";
    int selectors = 0;
    for (const auto& [f, t] : marks)
        selectors += t.find("_Functions") != std::string::npos;
    EXPECT_GE(selectors, 4);
    // Each selector that ran logged one failure and ended there. More lines would mean repeated
    // tries, fewer a selector that passed over the gap in silence.
    EXPECT_EQ(static_cast<int>(framesOf(line).size()), selectors) << "one line for each attempt";
    std::vector<std::string> seen = stepLines();
    ASSERT_GE(seen.size(), 3u) << "the steps go on";
    // Step 1 still reaches its end line, so the failure stayed inside the selector and did not
    // stop the machine.
    EXPECT_EQ(seen[1], "TERMINE CASE 1");
}

TEST_F(MissionScript, SceneArraysAreCheckedWhenTheSceneLoads) {
    struct Case {
        const char* fields;
        const char* reason;
    };
    // Each case is valid up to the one field it tests, since an earlier fault would be reported in
    // its place. That is why the later ones carry a good waveEnemy_Vertical.
    const Case cases[] = {
        {R"("waveEnemy_Vertical": [])", "waveEnemy_Vertical needs the vertical pack"},
        {R"("waveEnemy_Vertical": ["VerticalDiver"])",
         "the last element of waveEnemy_Vertical must carry PackPrefab_1"},
        {R"("waveEnemy_Vertical": ["VerticalPack"], "waveEnemy_Path": ["VerticalPack", null])",
         "waveEnemy_Path[1] names no template"},
        {R"("waveEnemy_Vertical": ["VerticalPack"], "placeholderPatterns": ["Type_11"])",
         "placeholderPatterns: \"Type_11\" is not one of Type_1..Type_10"},
        {R"("waveEnemy_Vertical": ["VerticalPack"], "placeholderPatterns": ["Type_7"], "_typeEnemyVertical_1": 1)",
         "placeholderPatterns: enemies_3 needs 2 templates for Type_7"},
        {R"("waveEnemy_Vertical": ["VerticalPack"], "placeholderPatterns": ["Type_1"], "placeholderEnemies": [4, 2])",
         "placeholderEnemies must be a range from 0 up"},
    };
    int i = 0;
    for (const Case& c : cases) {
        std::string name = "BadLevel_" + std::to_string(i++);
        h.world().content().addScene(name, std::string(R"({"objects": [{"name": "Level", "components": [
            {"component": "Level", "fields": {)") +
                                               c.fields + "}}]}]}");
        // Without this a reason logged by an earlier case could pass for this one's.
        h.log().clear();
        // A bad array must refuse the scene as a whole; the log then has to name the element or
        // field at fault.
        EXPECT_FALSE(h.world().loadScene(name)) << c.fields;
        bool told = false;
        for (const auto& line : h.log().texts())
            told = told || line.find(c.reason) != std::string::npos;
        EXPECT_TRUE(told) << c.reason;
    }
}

// The headless runner with a script that taps PLAY and GO, then keeps one finger down on the pad (the ship
// fires while any finger is down) and one on the shield button, so a ship that never dodges lives through
// the aimed shots; as `zentharo --input FILE` runs it.
TEST(MissionPlayScript, GoAndSteadyFirePlayAWholeMissionToTheMissionEndPanel) {
    auto data =
        std::filesystem::temp_directory_path() / ("zentharo-play-mission-" + std::to_string(::getpid()));
    // The run must begin as a fresh player's, because a saved record would change both the band
    // played and the count expected at the end.
    std::filesystem::remove_all(data);
    engine::RunOptions o = test::scriptedRun("play_mission.json", data);
    o.traceFile = data.string() + ".trace.jsonl";
    o.seconds = 200;
    o.seed = 1;  // the random source is the process's: other tests leave it anywhere
    engine::GameSetup setup = game::gameSetup();
    engine::log::setEcho(false);
    {
        // The session lives in this block and is gone before its trace is read below.
        engine::Session s(o, setup);
        auto panelShown = [&s] {
            // Not before the scene's own first frame, which switches its panels off.
            engine::Object* p = s.world().find("Canvas/EndMissionPopup");
            return s.world().time().frameCount() > 1 && p && p->activeInHierarchy();
        };
        // Ends with the panel or with the 200 s, whichever is first; the assertion after it tells
        // the two apart.
        while (s.step() && !panelShown()) {
        }
        ASSERT_TRUE(panelShown()) << "the mission-end panel within 200 s";
        EXPECT_EQ(game::ManagerGeneraly::instance->challengeWorld, 1);
        EXPECT_NE(game::Player_Script::singleton->playerState, State::IN_PLAY) << "flown out";
    }
    // The trace has the step lines of a first-band mission, in order, and no error but the old record file's
    // absence, which a fresh player's run logs.
    std::vector<std::string> steps;
    std::ifstream trace(o.traceFile);
    for (std::string line; std::getline(trace, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["type"] != "log") continue;
        std::string t = j.value("text", "");
        if (t.find("CASE ") != std::string::npos) steps.push_back(t);
        if (j["level"] == "error") {
            EXPECT_NE(t.find("m.dat"), std::string::npos) << t;
        }
    }
    // The same list as for a mission stepped frame by frame, now with enemies killed by the ship's
    // own shots. A gate refused at step 1 would show as an extra TERMINE CASE 1.
    EXPECT_EQ(steps, kBand1);
    std::filesystem::remove_all(data);
    std::filesystem::remove(o.traceFile);
}

// The same script with the laser power-up given once the mission is under way: the ship's beam, held up
// through the waves, kills what crosses it, and the score rises while it is on (its guns are silent then).
// A weapon pickup dropped by a kill may end the laser early.
TEST(MissionPlayScript, TheLaserPowerUpAfterGoKillsEnemiesUnderTheBeam) {
    auto data =
        std::filesystem::temp_directory_path() / ("zentharo-laser-mission-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    engine::RunOptions o = test::scriptedRun("play_mission.json", data);
    o.seconds = 40;
    o.seed = 1;
    engine::GameSetup setup = game::gameSetup();
    engine::log::setEcho(false);
    // Made before the session, so errors logged while the game starts are counted too.
    engine::log::Capture log;
    {
        engine::Session s(o, setup);
        // 540 frames bring the run to 9 s, about two seconds into the first wave, and it stops
        // earlier if the session ends.
        while (s.world().time().frameCount() < 9 * 60 && s.step()) {
        }  // GO at 5 s, the first wave 2 s later
        auto& m = *game::ManagerGeneraly::instance;
        auto& ship = *Player_Script::singleton;
        ASSERT_EQ(ship.playerState, State::IN_PLAY);
        m.MultiShot("LaserPU");
        int underBeam = 0, beamFrames = 0;
        // Runs while the laser mode lasts, and at most to 30 s of game time, which leaves the
        // session's own 40 s unspent.
        while (ship.activeLaser && s.world().time().frameCount() < 30 * 60) {
            // Read just before the step, so the difference is what that one frame paid. It is
            // added only if the beam was up, which keeps out points earned without it.
            int score = m.score;
            if (!s.step()) break;
            if (ship.laser->activeInHierarchy()) {
                ++beamFrames;
                underBeam += m.score - score;
            }
        }
        EXPECT_GT(beamFrames, 60) << "the beam is up while the finger is down";
        EXPECT_GE(underBeam, 300) << "enemies die under the beam";
        for (int i = 0; i < 3; ++i)
            s.step();
        EXPECT_FALSE(ship.laser->activeInHierarchy()) << "the beam goes with the laser mode";
    }
    EXPECT_EQ(log.countAtLevel(engine::log::Level::Error), 1)
        << "only the old record file, which is never there";
    std::filesystem::remove_all(data);
}

}  // namespace
