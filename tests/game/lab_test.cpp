// A lab: the world shell without a mission script, the ship flying in at once and firing only on input, the
// lab's world values held for the whole run, and the trace of what it watches.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/setup.h"
#include "tests/game/ship_fixture.h"

namespace {

using State = game::Player_Script::Player_State;

const char* kLab = R"({"objects": [
    {"template": "WorldShell"},
    {"name": "Lab", "components": [{"component": "LabStart", "fields": {"levelWorld": 3, "challengeWorld": 30}}]}]})";

bool shown(engine::World& w, const char* path) {
    engine::Object* o = w.find(path);
    return o && o->activeInHierarchy();
}

class LabTest : public test::ShipTest {
protected:
    void SetUp() override {
        h.world().content().addScene("Lab_Hold", kLab);
        enterWorld("Lab_Hold", [](game::GameManagerGlobal& g) { g.levelWorld[0] = 5; });
    }
};

TEST_F(LabTest, TheShipFliesInAtOnceWithTheMenusAwayAndFiresOnlyWhileAFingerHoldsThePad) {
    EXPECT_FALSE(shown(h.world(), "Canvas/StartMenu"));
    EXPECT_FALSE(shown(h.world(), "Canvas/MissionPanel"));
    EXPECT_EQ(h.time().timeScale(), 1.0f);
    EXPECT_TRUE(manager().levelActive);
    EXPECT_FALSE(manager()._onPlay) << "no mission script to start";
    EXPECT_EQ(ship().playerState, State::IN_SCENE);
    flyIn();

    h.seconds(2);
    EXPECT_EQ(activeCount(pool().istanzePrefabBullet), 0) << "no finger, no shots";
    down(kPad);
    h.seconds(1);
    EXPECT_GT(activeCount(pool().istanzePrefabBullet), 0);
}

TEST_F(LabTest, TheLabsWorldAndClearedCountHoldAndNeverReachTheRecord) {
    EXPECT_EQ(manager().levelWorld, 3);
    EXPECT_EQ(manager().challengeWorld, 30);
    // What would change them in a mission: the record copied again, a mission's end, a save.
    manager().LoadDataLocal();
    manager().challengeWorld = 31;
    h.frames(1);
    EXPECT_EQ(manager().challengeWorld, 30);
    manager().SaveDataLocal();
    EXPECT_EQ(record().levelWorld[0], 5);
    EXPECT_EQ(text("Canvas/HUD/WorldCount"), "30");
}

// As `zentharo --headless --content data --content tests/content --scene Lab_TestWave --input
// tests/game/scripts/lab_fire.json --seed 3 --trace FILE` runs it.
TEST(LabRun, TheTestWaveLabBringsTheOldWaveAndTheTraceFollowsIt) {
    auto data = std::filesystem::temp_directory_path() / ("zentharo-lab-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    engine::RunOptions o = test::scriptedRun("lab_fire.json", data);
    o.contentDirs = test::labContent();
    o.scene = "Lab_TestWave";
    o.seed = 3;
    o.seconds = 20;
    o.traceFile = data.string() + ".trace.jsonl";
    engine::log::setEcho(false);
    {
        engine::Session s(o, game::gameSetup());
        while (s.step()) {
        }
        EXPECT_FALSE(shown(s.world(), "Canvas/StartMenu"));
    }
    std::vector<std::string> destroyed, scores, errors;
    int shipPoses = 0, shots = 0;
    std::ifstream trace(o.traceFile);
    for (std::string line; std::getline(trace, line);) {
        auto j = nlohmann::json::parse(line);
        for (const char* k : {"frame", "time", "type"})
            ASSERT_TRUE(j.contains(k)) << line;
        std::string type = j["type"];
        if (type == "log" && j["level"] == "error") errors.push_back(j["text"]);
        if (type == "log" || type == "scene" || type == "timeScale") continue;
        ASSERT_TRUE(j.contains("id")) << line;
        if (type == "destroy" && j.value("name", "").starts_with("TestWave/Spawner/Plain"))
            destroyed.push_back(j["template"]);
        if (type == "label" && j["path"] == "Canvas/HUD/Score") scores.push_back(j["text"]);
        if (type == "pose" && j["name"] == "Player") ++shipPoses;
        if (type == "spawn" && j["template"] == "BulletPlayer_0") ++shots;
    }
    EXPECT_GE(destroyed.size(), 3u) << "the wave's members die under the ship's fire";
    ASSERT_GE(scores.size(), 3u);
    EXPECT_EQ(scores.front(), "0");
    EXPECT_LT(std::stoi(scores[1]), std::stoi(scores.back()));
    EXPECT_GT(shipPoses, 1000);
    EXPECT_GT(shots, 50);
    // The old record file's absence is the only error a fresh player's run logs.
    for (const auto& e : errors)
        EXPECT_NE(e.find("m.dat"), std::string::npos) << e;
    std::filesystem::remove_all(data);
    std::filesystem::remove(o.traceFile);
}

}  // namespace
