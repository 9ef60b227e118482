// The squadron labs, run as `zentharo --headless --content data --content tests/content --scene Lab_X
// --seed 3 --seconds 30` runs them: what their traces show of each family, and that a run repeats itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runner/options.h"
#include "engine/runner/session.h"
#include "game/setup.h"
#include "tests/game/lab_run.h"
#include "tests/support/harness.h"

namespace {

using Json = nlohmann::json;

// The trace lines of a lab run; its log lines only checked for errors.
std::vector<Json> runLab(const std::string& lab) {
    engine::RunOptions o;
    o.headless = true;
    o.scene = lab;
    o.seed = 3;
    o.seconds = 30;
    o.contentDirs = test::labContent();
    o.dataDir = test::labDataDir(lab);
    // The suffix is added to the directory's own string, so the trace lands beside the data
    // directory and not inside it.
    o.traceFile = o.dataDir.string() + ".trace.jsonl";
    std::vector<Json> lines;
    for (const std::string& line : test::playTrace(o)) {
        Json j = Json::parse(line);
        if (j["type"] == "log") {
            // A non-fatal check, so one error fails the test but the rest of the trace is still
            // read. Log lines are then dropped, and no test below sees them.
            EXPECT_NE(j["level"], "error") << line;
            continue;
        }
        lines.push_back(std::move(j));
    }
    return lines;
}

// Times of the spawn lines of one template, in trace order; empty if it never spawned. Callers
// take front() as the first spawn and subtract neighbours to get the gap between two spawns.
std::vector<double> spawnTimes(const std::vector<Json>& trace, const std::string& templ) {
    std::vector<double> out;
    for (const Json& j : trace)
        if (j["type"] == "spawn" && j["template"] == templ) out.push_back(j["time"]);
    return out;
}

bool destroyed(const std::vector<Json>& trace, const std::string& templ) {
    // Read with value() and a default because a destroy line may have no template, and operator[]
    // on a const Json needs the key to be there.
    for (const Json& j : trace)
        if (j["type"] == "destroy" && j.value("template", "") == templ) return true;
    return false;
}

// The box an object's poses covered. The limits start inside out, so the first pose sets both
// ends: a single pose at x = 2 gives lowX = highX = 2.
struct Span {
    float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f;
    int frames = 0;
};

// Where each object of the name went, by its id.
std::map<int, Span> spans(const std::vector<Json>& trace, const std::string& name) {
    std::map<int, Span> out;
    for (const Json& j : trace) {
        if (j["type"] != "pose" || j["name"] != name) continue;
        // The first pose of an id makes its entry, so each Span in the result has at least one
        // frame and real limits.
        Span& s = out[j["id"]];
        float x = j["x"], y = j["y"];
        s.lowX = std::min(s.lowX, x);
        s.highX = std::max(s.highX, x);
        s.lowY = std::min(s.lowY, y);
        s.highY = std::max(s.highY, y);
        ++s.frames;
    }
    return out;
}

TEST(SquadronLabs, CarriersReleaseTheirSwarmsTheDropperDropsAndTheSnakeBroods) {
    auto trace = runLab("Lab_Carriers");
    for (const char* escort : {"Escort_36", "Escort_46"}) {
        auto t = spawnTimes(trace, escort);
        // Fatal, because front() below needs at least one entry.
        ASSERT_GE(t.size(), 10u) << escort;
        EXPECT_LE(t.size(), 19u) << escort;
        EXPECT_NEAR(t.front(), 10, 0.1) << escort;
    }
    // Some of the escorts are woken and dive at the ship.
    int dived = 0;
    // Each comparison adds 0 or 1, so this counts escorts that got below y = -2, not the frames
    // they spent there.
    for (auto& [id, s] : spans(trace, "Escort_36"))
        dived += s.lowY < -2;
    EXPECT_GT(dived, 0);
    EXPECT_GE(spawnTimes(trace, "PlainDiver").size(), 4u);
    auto brood = spawnTimes(trace, "SnakeChildStandIn");
    // Exactly three, and fatal, since the gaps below read up to index 2.
    ASSERT_EQ(brood.size(), 3u);
    EXPECT_NEAR(brood[1] - brood[0], 2.5, 0.05);
    EXPECT_NEAR(brood[2] - brood[1], 2.5, 0.05);
}

TEST(SquadronLabs, HarassersGlideAtTheShipAndHopAroundTheFlagship) {
    auto trace = runLab("Lab_Harassers");
    auto lone = spans(trace, "HarrasPlayer");
    ASSERT_EQ(lone.size(), 2u);
    for (auto& [id, s] : lone)
        EXPECT_LT(s.lowY, -2.5f) << "down to the ship";
    // Measured for each id on its own, so one child that stays put fails even if its neighbours
    // hop.
    for (auto& [id, s] : spans(trace, "EnemyHarrasChild"))
        EXPECT_GT(s.highX - s.lowX, 1) << "hops about";
    // Without a pack's orders the formation harassers only fire.
    for (auto& [id, s] : spans(trace, "EnemyAttak")) {
        // Exact equality is meant: the limits are copies of the traced values, so they agree only
        // if the pose never changed at all.
        EXPECT_EQ(s.lowX, s.highX);
        EXPECT_EQ(s.lowY, s.highY);
    }
    EXPECT_FALSE(spawnTimes(trace, "BulletEnemyCircleBiColor_Red").empty());
    EXPECT_FALSE(spawnTimes(trace, "BulletEnemyStraight").empty());
}

TEST(SquadronLabs, SimpleShootersFireEveryKindAndTheShipsLaserTakesACrosser) {
    auto trace = runLab("Lab_SimpleShooters");
    for (const char* bullet : {"BulletEnemy_1", "BulletEnemy_2", "BossBullet_1",
                               "BulletEnemyCircleBiColor_Red", "BulletEnemyStraight", "MuzzleEnemyRed"})
        EXPECT_FALSE(spawnTimes(trace, bullet).empty()) << bullet;
    EXPECT_EQ(spawnTimes(trace, "Explosion_Special").size(), 1u);
    EXPECT_TRUE(destroyed(trace, "EnemyHorizontalRight"));
    bool standInGone = false;
    // Matched by object name where destroyed() goes by template; one such line anywhere in the
    // trace is enough.
    for (const Json& j : trace)
        standInGone |= j["type"] == "destroy" && j["name"] == "LaserStandIn";
    EXPECT_TRUE(standInGone);
    auto left = spans(trace, "EnemyHorizontalLeft");
    ASSERT_EQ(left.size(), 1u);
    // One pose is traced per frame at 60 frames a second, so six seconds give 360 lines, with two
    // to spare either way.
    EXPECT_NEAR(left.begin()->second.frames, 6 * 60, 2) << "six seconds of crossing";
    // Twelve units in those six seconds, a crossing speed of 2 units a second.
    EXPECT_NEAR(left.begin()->second.highX - left.begin()->second.lowX, 12, 0.1);
    EXPECT_GE(spawnTimes(trace, "AirCraftController").size(), 9u);
    for (auto& [id, s] : spans(trace, "EnemySinusoid")) {
        // Only objects seen for more than five seconds (300 frames) are judged; one that came late
        // or left early may not have had time to swing its full width.
        if (s.frames > 300) {
            EXPECT_GT(s.highX - s.lowX, 1.5f) << "weaves";
        }
    }
}

TEST(SquadronLabs, LasersSwitchInTheirCyclesAndTheEmitterLeavesRings) {
    auto trace = runLab("Lab_Lasers");
    // Counts only the switches to on, by the object's name, written as parent/child for a part. A
    // name that never switched reads as 0 from the map and fails its minimum.
    std::map<std::string, int> ons;
    for (const Json& j : trace)
        if (j["type"] == "switch" && j["on"]) ++ons[j["name"]];
    EXPECT_GE(ons["Spike/Laser"], 3);
    for (const char* part : {"LaserDown", "LaserLeft", "LaserRight", "GlowDown", "GunLeft", "GunRight"})
        EXPECT_GE(ons[std::string("Enemy_49_SingleTile/") + part], 2) << part;
    // The bolts wear the tile down: its parts go a quarter of a second apart, then the tile itself.
    std::vector<double> parts;
    for (const Json& j : trace)
        if (j["type"] == "destroy" && j.value("template", "") == "TilePart") parts.push_back(j["time"]);
    ASSERT_EQ(parts.size(), 3u);
    // Three parts have two gaps of 0.25 s between them, hence 0.5 from first to last.
    EXPECT_NEAR(parts[2] - parts[0], 0.5, 0.05);
    EXPECT_TRUE(destroyed(trace, "Enemy_49_SingleTile"));
    auto orbs = spawnTimes(trace, "PatternOrb");
    ASSERT_GE(orbs.size(), 300u);
    // A ring cut short would leave a remainder: 300 orbs are thirty rings, 304 would mean a broken
    // one.
    EXPECT_EQ(orbs.size() % 10, 0u) << "whole rings of ten";
}

// The labs of the divers, the drifters and the zig-zag evaders: every kind flies in the view for a while and
// the family's flashes, bullets and beams come out.
TEST(SquadronLabs, EveryDiverDrifterAndEvaderFliesAndFires) {
    struct Lab {
        const char* scene;
        std::vector<std::string> kinds;
        std::set<std::string> spawns;  // among what comes out
    };
    // Each row is run as a lab of its own. The kinds are looked up by pose name, the spawns by
    // template name, so the two lists are checked against different lines of the trace.
    const Lab labs[] = {
        {"Lab_Divers",
         {"Enemy_28_Vertical", "Enemy_29_Vertical", "Enemy_30_Vertical", "Enemy_36_Vertical_T10",
          "Enemy_37_Vertical_Type10", "Enemy_39_40_Vertical_Type10", "Enemy_46_47_Vertical_Type10",
          "Enemy_48_49_Vertical_Type10"},
         {"MuzzleEnemyRed", "Bullet_Mini_Boss_1", "BulletEnemy_1", "Bullet_Enemy_3", "Bullet_39_40",
          "Bullet_46_47", "LaserEnemyBeam"}},
        {"Lab_Drifters",
         {"EnemyVertical_Enemy_8", "EnemyVertical_Enemy_9", "EnemyVertical_Enemy_11",
          "EnemyVertical_Enemy_15", "EnemyVertical_Enemy_25", "EnemyVerticalFormation_Enemy_5",
          "EnemyVerticalFormation_Enemy_9", "EnemyVerticalFormation_Enemy_11",
          "EnemyVerticalFormation_Enemy_15", "EnemyVerticalFormation_Enemy_25",
          "EnemyVerticalFormation_Enemy_36", "EnemyVerticalFormation_Enemy_U", "Enemy_36_Vertical",
          "Enemy_37_Vertical", "Enemy_39_40", "Enemy_46_47", "Enemy_48_49_Vertical", "Enemy_51_Vertical"},
         {"MuzzleEnemyRed", "BulletEnemy_1", "BulletEnemy_2", "Bullet_Enemy_3", "BulletEnemyArcYellow_1",
          "BulletEnemyCircleBiColor_Red", "LaserEnemyBeam"}},
        {"Lab_ZigZagEvaders",
         {"ZigZag_Enemy44", "ZigZag_Enemy47", "ZigZag_Enemy48", "ZigZag_Enemy50_51"},
         {"Bullet_Enemy_3", "BulletEnemy_1", "BulletEnemy_2"}},
    };
    for (const Lab& lab : labs) {
        SCOPED_TRACE(lab.scene);
        auto trace = runLab(lab.scene);
        // Poses are summed over all objects of a name. One object needs just over two seconds in
        // the trace to pass 120, but two objects with 61 frames each pass as well.
        std::map<std::string, int> poses;
        std::set<std::string> spawned;
        for (const Json& j : trace) {
            // The map makes a missing kind count as 0, so a kind that never appeared fails below
            // under its own name.
            if (j["type"] == "pose") ++poses[j["name"]];
            if (j["type"] == "spawn") spawned.insert(j.value("template", ""));
        }
        for (const std::string& k : lab.kinds)
            EXPECT_GT(poses[k], 120) << k;
        for (const std::string& s : lab.spawns)
            EXPECT_TRUE(spawned.count(s)) << s;
    }
}

TEST(SquadronLabs, ALabRunRepeatsItself) {
    // Both runs use the same seed, content and length, and the parsed lines are compared whole and
    // in order, so one differing number or one extra line fails. Log lines are outside the
    // comparison because runLab drops them.
    for (const char* lab : {"Lab_Harassers", "Lab_Drifters"})
        EXPECT_EQ(runLab(lab), runLab(lab)) << lab;
}

}  // namespace
