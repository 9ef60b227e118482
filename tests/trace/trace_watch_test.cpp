// The lab trace: the lines a TraceWatch writes for what it watches, with their fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/ui/label.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// The velocity gives the poses something to follow, and the colour has an alpha so that the spawn
// line is checked with all eight hex digits.
const char* kDrone = R"({"name": "Drone", "tag": "Enemy", "components": [
    {"component": "Body", "fields": {"kind": "kinematic", "velocity": [0, -2]}},
    {"component": "Sprite", "fields": {"color": "#FF000080"}}]})";

// The scene covers each kind of line at once: a named object to follow, copies, labels, an
// animator with a bool, and nested children. "Canvas/Missing" matches no object here, and the
// tests expect no line for it. The rotation of -90 comes back as 270.
const char* kLab = R"({"objects": [
    {"name": "Canvas", "layer": "UI", "components": [{"component": "Canvas"}], "children": [
        {"name": "Score", "components": [{"component": "Rect"}, {"component": "Label", "fields": {"text": "0"}}]}]},
    {"name": "Lab", "components": [{"component": "TraceWatch", "fields": {
        "names": ["Drone"], "spawns": true, "labels": ["Canvas/Score", "Canvas/Missing"]}}],
     "children": [
        {"name": "Wing", "children": [{"name": "Gun", "components": [{"component": "Animator", "fields": {
            "states": [{"name": "Shut"}, {"name": "Open"}],
            "transitions": [{"from": "Shut", "to": "Open", "when": ["open"]}]}}]}]},
        {"template": "Drone", "position": [1, 2, 0], "rotation": -90}]}]})";

class TraceWatchTest : public ::testing::Test {
protected:
    // The templates and the scene exist only in memory and must be added before a test loads
    // "Lab". Each trace line is parsed as it arrives, so one that is not valid JSON throws at
    // once.
    TraceWatchTest() {
        h.installEngine();
        h.world().content().addTemplate("Drone", kDrone);
        h.world().content().addScene("Lab", kLab);
        h.world().traceLine = [this](const std::string& line) { lines.push_back(Json::parse(line)); };
    }
    // The lines written since the last call, without the poses unless asked for.
    std::vector<Json> take(bool poses = false) {
        // Poses that were not asked for are thrown away with the rest, not kept for a later call.
        // Tests also call this just to empty the list before the part they check.
        std::vector<Json> out;
        for (Json& j : lines)
            if (poses || j["type"] != "pose") out.push_back(std::move(j));
        lines.clear();
        return out;
    }
    // A line without its frame, time and id: what it says.
    static Json said(Json j) {
        // These three differ from run to run or from object to object, so they are checked for
        // presence and then removed. What is left can be compared whole, which also catches an
        // extra field.
        for (const char* k : {"frame", "time", "id"}) {
            EXPECT_TRUE(j.contains(k)) << j.dump();
            j.erase(k);
        }
        return j;
    }
    static std::vector<Json> said(const std::vector<Json>& js) {
        std::vector<Json> out;
        for (const Json& j : js)
            out.push_back(said(j));
        return out;
    }
    Object& at(const std::string& path) {
        Object* o = h.world().find(path);
        // Throwing ends the test with the path in the message, where returning a reference through
        // a null pointer would be undefined.
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }

    test::Harness h;
    std::vector<Json> lines;
};

TEST_F(TraceWatchTest, TheFirstFrameReportsCopiesPosesAndLabelsWithTheirFields) {
    ASSERT_TRUE(h.loadScene("Lab"));
    std::vector<Json> first = take(true);
    // An assert, not an expect, because the lines below index into the list. The order is part of
    // the check: spawn, pose, label.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(said(first[0]),
              Json::parse(R"({"type": "spawn", "name": "Drone", "template": "Drone", "x": 1, "y": 2,
        "rot": 270, "sx": 1, "sy": 1, "vx": 0, "vy": -2, "color": "#FF000080"})"));
    EXPECT_EQ(
        said(first[1]),
        Json::parse(R"({"type": "pose", "name": "Drone", "x": 1, "y": 2, "rot": 270, "vx": 0, "vy": -2})"));
    EXPECT_EQ(said(first[2]), Json::parse(R"({"type": "label", "path": "Canvas/Score", "text": "0"})"));
    // The id ties a copy's lines together: its spawn and its pose share one, while the label has
    // another.
    EXPECT_EQ(first[0]["id"], first[1]["id"]);
    EXPECT_NE(first[0]["id"], first[2]["id"]);
    EXPECT_EQ(first[0]["frame"], h.time().frameCount());

    h.seconds(1);  // one pose a frame, following the body
    std::vector<Json> poses = take(true);
    ASSERT_EQ(poses.size(), 60u);
    // The drone starts at y = 2 and moves -2 a second, so after 60 frames it is at 2 - 2 = 0.
    EXPECT_NEAR(poses.back()["y"].get<double>(), 0.0, 1e-3);
}

TEST_F(TraceWatchTest, SwitchesAnimatorBoolsAndLabelsAreWrittenWhenTheyChange) {
    ASSERT_TRUE(h.loadScene("Lab"));
    take();
    auto& score = *at("Canvas/Score").getComponent<ui::Label>();
    auto& gun = *at("Lab/Wing/Gun").getComponent<render::Animator>();

    // The label is changed first but its line is expected last: the comparison below depends on
    // the order in which lines are written, not the order of these calls.
    score.text = "100";
    gun.setParameter("open", true);
    gun.setParameter("open", true);     // no change
    gun.setParameter("unknown", true);  // no such parameter: nothing changes
    at("Lab/Wing").setActive(false);
    h.frames(1);
    // Setting the text it already has must add no second label line, so the list below holds one
    // for two frames.
    score.text = "100";
    h.frames(1);
    EXPECT_EQ(said(take()),
              (std::vector<Json>{
                  Json::parse(R"({"type": "anim", "name": "Wing/Gun", "param": "open", "value": true})"),
                  Json::parse(R"({"type": "switch", "name": "Wing", "on": false})"),
                  Json::parse(R"({"type": "label", "path": "Canvas/Score", "text": "100"})"),
              }));

    // The watch itself switched off: its own switch, then nothing.
    at("Lab").setActive(false);
    score.text = "200";
    // Neither the new score nor the drone's poses may show up in these two frames, which is why
    // poses are asked for here.
    h.frames(2);
    EXPECT_EQ(said(take(true)),
              (std::vector<Json>{Json::parse(R"({"type": "switch", "name": "Lab", "on": false})")}));
}

TEST_F(TraceWatchTest, PooledCopiesAnywhereSpawnAtEachHandOutAndReportedCopiesSayWhenTheyGo) {
    ASSERT_TRUE(h.loadScene("Lab"));
    take();
    // Created without a parent, so it sits outside "Lab", and its name is what makes the watch
    // follow it.
    Object* pooled = h.world().instantiate(h.world().findTemplate("Drone"), Vec3{0, 4, 0});
    pooled->setActive(false);
    h.frames(1);
    EXPECT_TRUE(take().empty()) << "on and off within a frame: no spawn";

    pooled->setActive(true);
    pooled->transform().setPosition({2, 3, 0});  // placed after the hand-out, as a pool's user does
    h.frames(1);
    std::vector<Json> out = take();
    ASSERT_EQ(out.size(), 1u) << "outside the watch: a spawn, no switch";
    EXPECT_EQ(out[0]["type"], "spawn");
    EXPECT_EQ(out[0]["x"], 2);
    // At -2 a second, a step of 1/60 second moves it about 0.033, inside the 0.05 allowed.
    EXPECT_NEAR(out[0]["y"].get<double>(), 3, 0.05);  // where it is at the frame end, a physics step on
    // Off and on between two frames leaves it active at both frame ends, yet it still counts as a
    // new hand-out and gives one line.
    pooled->setActive(false);
    pooled->setActive(true);
    h.frames(1);
    EXPECT_EQ(take().size(), 1u) << "the next hand-out";

    // The pooled copy is outside the watch but was reported as spawned, so its end is reported
    // too. Destroying Wing also gives a line for its child Gun, after the parent's. Only the
    // copies carry a template field.
    h.world().destroy(*pooled);
    h.world().destroy(at("Lab/Drone"));
    h.world().destroy(at("Lab/Wing"));
    h.frames(1);
    EXPECT_EQ(said(take()), (std::vector<Json>{
                                Json::parse(R"({"type": "destroy", "name": "Drone", "template": "Drone"})"),
                                Json::parse(R"({"type": "destroy", "name": "Drone", "template": "Drone"})"),
                                Json::parse(R"({"type": "destroy", "name": "Wing"})"),
                                Json::parse(R"({"type": "destroy", "name": "Wing/Gun"})"),
                            }));
}

}  // namespace
