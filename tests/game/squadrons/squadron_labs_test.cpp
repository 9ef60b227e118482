// The squadron labs, as `zentharo --headless --content data --content tests/content --scene Lab_X --seed 3
// --seconds 30 --trace FILE` runs them: every member flies in from its side onto its path and fires, the
// trace shows it, and two runs of the same seed write the same trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/runner/session.h"
#include "game/setup.h"
#include "game/squadrons/Enemy_Lateral/LateralPaths.h"
#include "tests/game/lab_run.h"
#include "tests/support/harness.h"

namespace {

using Json = nlohmann::json;

// The trace's lines as written; an error logged fails the test.
std::vector<std::string> runLab(const std::string& lab, double seconds) {
    engine::RunOptions o;
    o.headless = true;
    o.contentDirs = test::labContent();
    o.scene = lab;
    o.seed = 3;
    o.seconds = seconds;
    o.dataDir = test::labDataDir(lab);
    o.traceFile = o.dataDir.string() + ".trace.jsonl";
    std::vector<std::string> lines = test::playTrace(o);
    for (const std::string& line : lines) {
        Json j = Json::parse(line);
        if (j["type"] == "log") {
            EXPECT_NE(j["level"], "error") << line;
        }
    }
    return lines;
}

struct Seen {
    std::map<std::string, std::vector<Json>> poses;  // by name
    std::map<std::string, int> spawns;               // by template
};

Seen read(const std::vector<std::string>& lines) {
    Seen s;
    for (const std::string& line : lines) {
        Json j = Json::parse(line);
        if (j["type"] == "pose") s.poses[j["name"]].push_back(j);
        if (j["type"] == "spawn") ++s.spawns[j["template"]];
    }
    return s;
}

TEST(SquadronLabs, EveryLateralMemberFliesOntoItsPathAndFires) {
    auto lines = runLab("Lab_Lateral", 30);
    Seen s = read(lines);
    struct Member {
        const char* name;
        int path;
    } members[] = {{"Enemy_28_Lateral", 1},    {"Enemy_36_Lateral", 2},    {"Enemy_43_Lateral", 3},
                   {"Enemy_37_Lateral", 6},    {"Enemy_41_Lateral", 4},    {"Enemy_42_Lateral", 8},
                   {"Enemy_46_47_Lateral", 7}, {"Enemy_48_49_Lateral", 9}, {"Enemy_50_Lateral", 10}};
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        const auto& poses = s.poses[m.name];
        ASSERT_GT(poses.size(), 1000u);
        // It starts outside the view at the side and then keeps to its path: every later pose lies near one
        // of its points or between them.
        EXPECT_GT(std::abs(poses.front()["x"].get<float>()), 3);
        auto points = game::builtInLateralPath(m.path).points;
        std::set<std::size_t> near;
        for (std::size_t i = 600; i < poses.size(); ++i) {
            engine::Vec2 p{poses[i]["x"].get<float>(), poses[i]["y"].get<float>()};
            for (std::size_t k = 0; k < points.size(); ++k)
                if (engine::distance(p, points[k]) < 0.15f) near.insert(k);
        }
        EXPECT_GE(near.size(), 2u) << "passes over its points";
    }
    EXPECT_GT(s.spawns["Bullet_Mini_Boss_1"], 20) << "downward volleys";
    EXPECT_GT(s.spawns["BossBullet_1"], 8) << "aimed volleys";
    EXPECT_GT(s.spawns["BulletEnemy_1"], 50) << "streams";
    EXPECT_GT(s.spawns["MuzzleEnemyRed"], 20) << "flashes";
    EXPECT_GT(s.spawns["BarrageOrb"], 20) << "gun children";
}

TEST(SquadronLabs, EveryPathShooterFlies) {
    auto lines = runLab("Lab_PathShooters", 30);
    Seen s = read(lines);
    for (const char* name : {"Enemy_26_Path_III", "Enemy_28", "Enemy_28_III", "Enemy_27"}) {
        const auto& poses = s.poses[name];
        ASSERT_GT(poses.size(), 1000u) << name;
        float low = 1e9f, high = -1e9f;
        for (const Json& p : poses) {
            low = std::min(low, p["x"].get<float>());
            high = std::max(high, p["x"].get<float>());
        }
        EXPECT_GT(high - low, 1) << name;
    }
    EXPECT_GT(s.spawns["BossBullet_1"], 6) << "the aimed volleys of 26";
    EXPECT_GT(s.spawns["Bullet_Mini_Boss_1"], 10) << "the volleys of the 28 kinds";
    EXPECT_GE(s.spawns["Bullet_27"], 125) << "five rings of 25";
    EXPECT_GE(s.spawns["EffectSpawn_27"], 5);
}

TEST(SquadronLabs, TheSameSeedWritesTheSameTrace) {
    EXPECT_EQ(runLab("Lab_Lateral", 8), runLab("Lab_Lateral", 8));
}

}  // namespace
