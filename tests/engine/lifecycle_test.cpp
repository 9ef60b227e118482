// The order of lifecycle steps inside one frame and across instantiation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

std::vector<std::string> events;

// Records each step it sees, tagged with its own label.
class Recorder : public Component {
public:
    std::string label = "r";
    int writtenByCreator = 0;

    void onCreate() override { events.push_back(label + ":create"); }
    void onEnable() override { events.push_back(label + ":enable"); }
    void start() override { events.push_back(label + ":start(" + std::to_string(writtenByCreator) + ")"); }
    void physicsStep(float) override { events.push_back(label + ":physics"); }
    void frameStep(float) override { events.push_back(label + ":frame"); }
    void onDisable() override { events.push_back(label + ":disable"); }
    void onDestroy() override { events.push_back(label + ":destroy"); }

    static void describe(Describe<Recorder>& d) {
        d.field("label", &Recorder::label).routine("Tick", &Recorder::Tick);
    }
    Routine Tick() {
        for (;;) {
            co_await nextFrame();
            events.push_back(label + ":routine");
        }
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        registerClass<Recorder>("Recorder");
    }
    test::Harness h;
};

TEST_F(LifecycleTest, PhysicsStepsComeBeforeFrameStepsAndRoutinesAfterThem) {
    auto& r = h.make("a").addComponent<Recorder>();
    r.label = "a";
    h.frames(1);  // creation, start; 1/60 s is less than one physics step
    r.startRoutine("Tick");
    events.clear();
    h.frames(1);  // 2/60 s: the accumulator reaches the first 0.02 s step
    EXPECT_EQ(events, (std::vector<std::string>{"a:physics", "a:frame", "a:routine"}));
}

TEST_F(LifecycleTest, FiftyPhysicsStepsAndSixtyFramesASecond) {
    h.make("a").addComponent<Recorder>();
    h.frames(1);
    events.clear();
    h.frames(60);
    EXPECT_EQ(std::count(events.begin(), events.end(), "r:physics"), 50);
    EXPECT_EQ(std::count(events.begin(), events.end(), "r:frame"), 60);
}

TEST_F(LifecycleTest, TimeScaleZeroStopsPhysicsButNotFrameSteps) {
    h.make("a").addComponent<Recorder>();
    h.frames(1);
    h.time().setTimeScale(0);
    events.clear();
    h.frames(10);
    EXPECT_EQ(std::count(events.begin(), events.end(), "r:physics"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "r:frame"), 10);
    EXPECT_EQ(h.time().deltaTime(), 0.0f);
}

TEST_F(LifecycleTest, InstantiateRunsCreationAndEnableInsideTheCallAndStartAfterTheCreatorsWrites) {
    h.world().content().addTemplate("Enemy", R"({"name": "Enemy",
        "components": [{"component": "Recorder", "fields": {"label": "e"}}]})");
    Object* copy = h.world().instantiate(h.world().findTemplate("Enemy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"e:create", "e:enable"}));
    copy->getComponent<Recorder>()->writtenByCreator = 7;  // what a creator does right after instantiate
    h.frames(1);
    EXPECT_EQ(events[2], "e:start(7)");
}

TEST_F(LifecycleTest, AnObjectStoredOffIsCreatedWhenFirstSwitchedOn) {
    h.world().content().addTemplate("Pooled", R"({"name": "Pooled", "active": false,
        "components": [{"component": "Recorder", "fields": {"label": "p"}}]})");
    Object* copy = h.world().instantiate(h.world().findTemplate("Pooled"));
    h.frames(3);
    EXPECT_TRUE(events.empty());
    copy->setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"p:create", "p:enable"}));
    h.frames(1);
    EXPECT_EQ(events[2], "p:start(0)");
}

TEST_F(LifecycleTest, StartRunsOnceAcrossSwitchingOffAndOn) {
    Object& o = h.make("a");
    o.addComponent<Recorder>();
    h.frames(1);
    o.setActive(false);
    o.setActive(true);
    h.frames(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "r:start(0)"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "r:enable"), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "r:disable"), 1);
}

// Makes an object in its frame step and destroys it at once: gone at the frame's end, before any start step.
class SpawnAndDrop : public Component {
public:
    bool done = false;
    void frameStep(float) override {
        if (done) return;
        done = true;
        Object& o = world().createObject("short-lived");
        o.addComponent<Recorder>().label = "s";
        world().destroy(o);
    }
};

TEST_F(LifecycleTest, NoStartForAComponentDestroyedBeforeItsFirstStartStep) {
    h.make("spawner").addComponent<SpawnAndDrop>();
    h.frames(3);
    // Created and enabled inside addComponent, before the label was written; never started.
    EXPECT_EQ(events, (std::vector<std::string>{"r:create", "r:enable", "s:disable", "s:destroy"}));
}

TEST_F(LifecycleTest, ADisabledComponentGetsNoStepsButStartsOnceEnabled) {
    auto& r = h.make("a").addComponent<Recorder>();
    r.setEnabled(false);
    events.clear();
    h.frames(3);
    EXPECT_TRUE(events.empty());
    r.setEnabled(true);
    h.frames(1);
    EXPECT_EQ(events.front(), "r:enable");
    EXPECT_EQ(events[1], "r:start(0)");
}

TEST_F(LifecycleTest, ComponentsSwitchedBackOnStartInTheOrderTheyWereMadeWhateverOrderTheyComeBackIn) {
    // Slots let go first: the new components take over slots that earlier ones held.
    for (const char* name : {"x", "y", "z"})
        h.make(name).addComponent<Recorder>();
    h.frames(1);
    for (const char* name : {"x", "y", "z"})
        h.world().destroy(*h.world().find(name));
    h.frames(1);
    std::vector<Recorder*> made;
    for (const char* label : {"a", "b", "c"}) {
        auto& r = h.make(label).addComponent<Recorder>();
        r.label = label;
        r.setEnabled(false);
        made.push_back(&r);
    }
    h.frames(1);  // dropped from the start list while switched off
    events.clear();
    for (int i : {2, 0, 1})
        made[static_cast<std::size_t>(i)]->setEnabled(true);
    h.frames(1);
    std::vector<std::string> starts;
    for (const std::string& e : events)
        if (e.find(":start") != std::string::npos) starts.push_back(e);
    EXPECT_EQ(starts, (std::vector<std::string>{"a:start(0)", "b:start(0)", "c:start(0)"}));
}

// A pool makes its copies active and puts them away at once: created and enabled, not started. Each starts
// in the frame it is first handed out, and copies handed out together start in the order they were made.
TEST_F(LifecycleTest, APooledCopyStartsWhenFirstHandedOutAndNotBefore) {
    h.world().content().addTemplate("Pooled", R"({"name": "Pooled",
        "components": [{"component": "Recorder"}]})");
    TemplateRef t = h.world().findTemplate("Pooled");
    std::vector<Object*> pool;
    for (const char* label : {"a", "b", "c"}) {
        Object* copy = h.world().instantiate(t);
        copy->getComponent<Recorder>()->label = label;
        copy->setActive(false);
        pool.push_back(copy);
    }
    h.frames(30);
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.ends_with(":start(0)"); }),
              0);
    events.clear();
    pool[2]->setActive(true);
    pool[0]->setActive(true);
    h.frames(1);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 4),
              (std::vector<std::string>{"c:enable", "a:enable", "a:start(0)", "c:start(0)"}));
    // Put away and handed out again: enabled again, never started again.
    pool[0]->setActive(false);
    pool[0]->setActive(true);
    pool[1]->setActive(true);
    events.clear();
    h.frames(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a:start(0)"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "b:start(0)"), 1);
}

TEST_F(LifecycleTest, SwitchingAParentOffReachesItsChildren) {
    Object& parent = h.make("p");
    Object& child = h.make("c", &parent);
    child.addComponent<Recorder>().label = "c";
    h.frames(1);
    parent.setActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(events.back(), "c:disable");
    events.clear();
    h.frames(2);
    EXPECT_TRUE(events.empty());
}

}  // namespace

namespace {

// Inside a physics step the game clock is the step's own time: an interval measured there keeps its length.
class StepClock : public Component {
public:
    std::vector<double> stepTimes;
    void physicsStep(float) override { stepTimes.push_back(world().time().time()); }
};

TEST(PhysicsClock, PhysicsStepsSeeTheirOwnTimeAndFramesTheFrameTime) {
    test::Harness h;
    auto& c = h.make("clock").addComponent<StepClock>();
    h.frames(61);
    ASSERT_GE(c.stepTimes.size(), 3u);
    for (std::size_t i = 1; i < c.stepTimes.size(); ++i)
        EXPECT_NEAR(c.stepTimes[i] - c.stepTimes[i - 1], 0.02, 1e-9);
    EXPECT_NEAR(h.time().time(), 61.0 / 60.0, 1e-6);
}

struct FirstKind : System {};
struct SecondKind : System {};

TEST(WorldSystems, ALookupFollowsSystemsThatComeAndGo) {
    test::Harness h;
    World& world = h.world();
    EXPECT_EQ(world.system<FirstKind>(), nullptr);
    FirstKind first;
    world.addSystem(first);
    EXPECT_EQ(world.system<FirstKind>(), &first);  // a miss is not kept
    EXPECT_EQ(world.system<SecondKind>(), nullptr);
    world.removeSystem(first);
    EXPECT_EQ(world.system<FirstKind>(), nullptr);  // nor is a system that went
    FirstKind again;
    world.addSystem(again);
    EXPECT_EQ(world.system<FirstKind>(), &again);
    world.removeSystem(again);
}

}  // namespace
