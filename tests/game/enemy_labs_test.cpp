// The labs of the escorts, the zig-zag movers and the simple movers, run as `zentharo --headless --content
// data
// --content tests/content --scene Lab_X --input tests/game/scripts/lab_fire.json --seed 3` runs them: what
// their traces show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/setup.h"
#include "tests/game/game_fixture.h"
#include "tests/game/lab_run.h"

namespace {

using Json = nlohmann::json;

// The trace of a lab run, without its log lines; any error but the old record file's fails the test.
std::vector<Json> runLab(const std::string& lab, double seconds) {
    // The data directory is made from the lab's name, so two labs run one after the other don't
    // share saved state.
    engine::RunOptions o = test::scriptedRun("lab_fire.json", test::labDataDir(lab));
    o.contentDirs = test::labContent();
    o.scene = lab;
    o.seed = 3;
    o.seconds = seconds;
    // Adding to the directory's string puts the trace beside the data directory, not inside it.
    // This needs `dataDir`, so it comes after the options are made.
    o.traceFile = o.dataDir.string() + ".trace.jsonl";
    std::vector<Json> lines;
    for (const std::string& line : test::playTrace(o)) {
        Json j = Json::parse(line);
        if (j["type"] == "log") {
            // An error passes when its text holds "m.dat". The check is an EXPECT, so one bad line
            // fails the test but the rest of the trace is still read.
            if (j["level"] == "error") {
                EXPECT_NE(j["text"].get<std::string>().find("m.dat"), std::string::npos) << line;
            }
            continue;
        }
        lines.push_back(std::move(j));
    }
    return lines;
}

struct Pose {
    double time;
    float x, y, rot;
};

// Copies that share a name share one list, interleaved in trace order. A name missing from the
// trace gives an empty list through `operator[]`, so the tests check sizes before they trust an
// index.
std::map<std::string, std::vector<Pose>> posesOf(const std::vector<Json>& trace) {
    std::map<std::string, std::vector<Pose>> out;
    for (const Json& j : trace)
        if (j["type"] == "pose") out[j["name"]].push_back({j["time"], j["x"], j["y"], j["rot"]});
    return out;
}

TEST(EnemyLabs, EscortsFlockDiveReturnAndGoOnceTheirAnchorIsShotDown) {
    auto trace = runLab("Lab_Escorts", 60);
    auto poses = posesOf(trace);
    for (const char* kind : {"Escort_36", "Escort_41", "Escort_42", "Escort_43", "Escort_46", "Escort_48"})
        EXPECT_GT(poses[kind].size(), 300u) << kind;
    // Dives show the shield, returns put it away again.
    std::map<std::string, int> shown, hidden;
    // Negative means the anchor still stands. It also gates the escort count below, so escorts
    // destroyed before the anchor in the trace are left out.
    double anchorDown = -1;
    std::vector<double> endsAfter;
    for (const Json& j : trace) {
        std::string name = j.value("name", "");
        // Switches on frame 1 or earlier are the starting state, not a dive or a return.
        if (j["type"] == "switch" && name.ends_with("/Shield") && j["frame"] > 1)
            ++(j["on"] ? shown : hidden)[name];
        if (j["type"] == "destroy" && name == "Orbit/Anchor") anchorDown = j["time"];
        // `contains` must come before `j["template"]`: reading a missing key of a const Json is
        // undefined.
        if (j["type"] == "destroy" && anchorDown >= 0 && j.contains("template") &&
            std::string(j["template"]).starts_with("Escort_"))
            endsAfter.push_back(j["time"].get<double>() - anchorDown);
    }
    int dives = 0, returns = 0;
    for (auto& [n, c] : shown)
        dives += c;
    for (auto& [n, c] : hidden)
        returns += c;
    EXPECT_GE(dives, 5);
    EXPECT_GE(returns, 3);
    ASSERT_GT(anchorDown, 0) << "the ship shoots the anchor down";
    ASSERT_GE(endsAfter.size(), 2u) << "escorts were left to end themselves";
    for (double d : endsAfter) {
        // The escorts go between 1 and 2.5 s after the anchor. The upper slack of 0.05 s is three
        // frames at 60 a second; the lower one covers rounding.
        EXPECT_GE(d, 1 - 1e-6);
        EXPECT_LE(d, 2.5 + 0.05);
    }
}

TEST(EnemyLabs, ZigZagsSinkInWeaveAndFire) {
    auto trace = runLab("Lab_ZigZag", 20);
    auto poses = posesOf(trace);
    for (const char* kind : {"ZigZag_34", "ZigZag_27", "ZigZag_Spike", "ZigZag_Mini"}) {
        const auto& p = poses[kind];
        ASSERT_GT(p.size(), 120u) << kind;
        EXPECT_GT(p[0].y, 5) << kind;  // from above the view
        // The extents start from the first pose, which the size check above guarantees is there.
        float lowX = p[0].x, highX = p[0].x, lowY = p[0].y;
        for (const Pose& q : p) {
            lowX = std::min(lowX, q.x);
            highX = std::max(highX, q.x);
            lowY = std::min(lowY, q.y);
        }
        EXPECT_LT(lowY, 3.5f) << kind;
        EXPECT_GT(highX - lowX, 1) << kind << " weaves";
    }
    std::map<std::string, int> fired;
    for (const Json& j : trace)
        if (j["type"] == "spawn") ++fired[j["template"]];
    EXPECT_GT(fired["Bullet_Enemy_3"], 0) << "the 34 volleys";
    EXPECT_GE(fired["BossBullet_2"], 25) << "the 27 rings";
    EXPECT_GT(fired["SpikeBullet_1"], 0) << "the spikes";
    EXPECT_GT(poses["ZigZagPoint"].size(), 1000u);
}

TEST(EnemyLabs, EachMoverMovesItsOwnWay) {
    auto poses = posesOf(runLab("Lab_Movers", 10));
    const auto& spin = poses["Mover_Rotate"];
    ASSERT_GT(spin.size(), 100u);
    // Adding 360 before `fmod` keeps the step positive when the angle wraps: from 359.4 to 0.6
    // gives -358.8 + 360 = 1.2.
    EXPECT_NEAR(std::fmod(spin[100].rot - spin[99].rot + 360, 360), 1.2f, 1e-3);
    float rockLow = 1e9f, rockHigh = -1e9f;
    for (const Pose& p : poses["Mover_RockBackAndForth"]) {
        // Angles above 180 become negative, so a swing just below zero reads as -1 and not 359,
        // which would spoil the high mark.
        float r = p.rot > 180 ? p.rot - 360 : p.rot;
        rockLow = std::min(rockLow, r);
        rockHigh = std::max(rockHigh, r);
    }
    EXPECT_NEAR(rockLow, 0, 1);
    EXPECT_NEAR(rockHigh, 45, 1);
    const auto& hops = poses["Mover_RandomHops"];
    EXPECT_NE(hops.front().x, hops.back().x);
    const auto& fall = poses["Mover_Falling"];
    // 120 poses at 60 a second are 2 s, so the fall is 2 x 0.5 = 1 unit.
    EXPECT_NEAR(fall[0].y - fall[120].y, 1.0f, 0.05f);  // 0.5 a second
    const auto& still = poses["Mover_SinusoidSettings"];
    EXPECT_EQ(still.front().x, still.back().x);
    EXPECT_EQ(still.front().y, still.back().y);
}

}  // namespace
