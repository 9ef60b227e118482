// The lasers-and-parts lab, as `zentharo --headless --sign-in anonymous --content data --content
// tests/content
// --scene Lab_Lasers_Parts --input tests/game/scripts/lab_fire.json --seed 3 --seconds 60 --trace FILE` runs
// it: the ship picks up the laser power-up in its way, its beam kills, the enemy beam burns the ship, and the
// path flyers' poses pass over their waypoints.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/runner/session.h"
#include "game/core/Player_Script.h"
#include "game/setup.h"
#include "tests/game/game_fixture.h"

namespace {

TEST(LasersPartsLab, TheBeamKillsTheEnemyBeamBurnsAndTheFlyersFollowTheirPath) {
    auto data =
        std::filesystem::temp_directory_path() / ("zentharo-lasers-lab-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    engine::RunOptions o = test::scriptedRun("lab_fire.json", data);
    o.contentDirs = test::labContent();
    o.scene = "Lab_Lasers_Parts";
    o.seed = 3;
    o.seconds = 60;
    o.traceFile = data.string() + ".trace.jsonl";
    engine::log::setEcho(false);
    bool laserSeen = false;
    {
        engine::Session s(o, game::gameSetup());
        while (s.step()) {
            auto* ship = game::Player_Script::singleton.get();
            laserSeen = laserSeen || (ship && ship->laser && ship->laser->activeInHierarchy());
        }
    }
    EXPECT_TRUE(laserSeen) << "the power-up in the ship's way gives it the beam";

    const std::set<std::string> subjects{"ShieldedFighter", "QuadGunner",  "RayShooter",    "BarEnemy",
                                         "SineDiver",       "BeamCarrier", "SeekDrone",     "WanderDrone",
                                         "PathDrone",       "SnakeDrone",  "FormationDrone"};
    std::set<std::string> killed;
    std::vector<int> scores;
    std::vector<std::string> errors;
    int burns = 0;
    std::set<int> waypointsPassed;
    // The waypoints of Path_Lab_S.
    const std::vector<std::pair<float, float>> path{{-3.4f, 4.4f}, {1.8f, 3.8f},  {-1.8f, 2.8f},
                                                    {1.8f, 1.8f},  {-1.8f, 0.8f}, {3.4f, 0.2f}};
    std::ifstream trace(o.traceFile);
    for (std::string line; std::getline(trace, line);) {
        auto j = nlohmann::json::parse(line);
        std::string type = j["type"];
        if (type == "log" && j["level"] == "error") errors.push_back(j["text"]);
        // The lab's subjects are the watch's own children: their names have no path.
        if (type == "destroy" && subjects.count(j.value("name", ""))) killed.insert(j["name"]);
        if (type == "label" && j["path"] == "Canvas/HUD/Score")
            scores.push_back(std::stoi(j["text"].get<std::string>()));
        if (type == "spawn" && j["template"] == "HitLaserPlayer") ++burns;
        if (type == "pose" && j["name"] == "WaveFlyer") {
            for (std::size_t i = 0; i < path.size(); ++i)
                if (std::hypot(j["x"].get<float>() - path[i].first, j["y"].get<float>() - path[i].second) <
                    0.25f)
                    waypointsPassed.insert(static_cast<int>(i));
        }
    }
    EXPECT_GE(killed.size(), 4u) << "the lab's subjects die";
    ASSERT_GE(scores.size(), 3u);
    EXPECT_LT(scores.front(), scores.back()) << "the score rises";
    EXPECT_GT(burns, 0) << "the enemy beam reaches the ship";
    EXPECT_EQ(waypointsPassed.size(), path.size()) << "the flyers pass over every waypoint of their path";
    for (const auto& e : errors)
        EXPECT_NE(e.find("m.dat"), std::string::npos) << e;
    std::filesystem::remove_all(data);
    std::filesystem::remove(o.traceFile);
}

}  // namespace
