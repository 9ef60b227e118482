// The animator: states with lengths and loops, transitions on bool and float parameters, play by name,
// events that call methods at their time, and the visual keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "tests/render/render_fixture.h"

using namespace engine;
using namespace engine::render;

namespace {

// Records the animation events it hears, with the game time.
class Listener : public Component {
public:
    // One recorded call. The argument is folded into the text, so a comparison of strings covers
    // both the method and what it was given.
    struct Call {
        std::string what;
        double time;
    };
    std::vector<Call> calls;

    // The argument becomes part of the text: an event with argument 3 is recorded as "Fire 3". The
    // time is the world's game time, so it can be compared with a time read before the state began
    // to run.
    void Fire(int shots) { calls.push_back({"Fire " + std::to_string(shots), world().time().time()}); }
    void Hide() {
        // The call is recorded before the object is switched off, so the test can see that it
        // arrived.
        calls.push_back({"Hide", world().time().time()});
        // This switches off the object that also carries the Animator, and does so while the
        // Animator is still handing out the events of that step.
        object().setActive(false);
    }
    // Events in scene data name their method by a string. These entries tie the strings to the
    // member functions, and a name not listed here, such as "PanelInsideAnim" below, finds nobody
    // to hear it.
    static void describe(Describe<Listener>& d) {
        d.method("Fire", &Listener::Fire).method("Hide", &Listener::Hide);
    }
};

class AnimatorTest : public test::RenderTest {
protected:
    // The scenes below name the component "Listener" in their JSON, so the class has to be
    // registered before the first load. The base constructor has already installed rendering and
    // the small sprite table by then.
    AnimatorTest() { registerClass<Listener>("Listener"); }

    // A scene with one object "Thing": a sprite, a listener and an animator with these fields.
    Animator& load(const std::string& fields) {
        // The fields are pasted into the text as they are, so they must be one complete JSON
        // object, braces included. "block" comes from the sprite table of the fixture.
        h.world().content().addScene("Anim", R"({"objects": [{"name": "Thing", "components": [
            {"component": "Sprite", "fields": {"sprite": "block"}},
            {"component": "Listener"},
            {"component": "Animator", "fields": )" +
                                                 fields + "}]}]}");
        // EXPECT is used because the ASSERT macros return without a value and so only work in
        // functions returning void, while this one returns a reference.
        EXPECT_TRUE(h.loadScene("Anim")) << lastLine();
        Animator* a = h.world().findFirst<Animator>(true);
        EXPECT_NE(a, nullptr);
        return *a;
    }
    // The argument true lets the search reach components on inactive objects. heard() needs that
    // after Hide has switched the object off.
    Listener& listener() { return *h.world().findFirst<Listener>(true); }
    // Gives the texts alone, in the order the calls arrived. A test that cares about the moment of
    // a call reads listener().calls itself.
    std::vector<std::string> heard() {
        std::vector<std::string> out;
        for (const auto& c : listener().calls)
            out.push_back(c.what);
        return out;
    }
};

TEST_F(AnimatorTest, AnEventCallsItsMethodWithItsArgumentAtItsTime) {
    load(R"({"states": [{"name": "Shot", "length": 1, "loop": false,
        "events": [{"time": 0.5, "method": "Fire", "argument": 3}]}]})");
    // Event times count from the start of the state, not from the start of the game, so the game
    // time right after loading is kept as the zero point.
    double entered = h.time().time();
    // A frame is 1/60 s, so 29 of them reach 0.483 s, just short of the event at 0.5 s.
    h.frames(29);
    EXPECT_TRUE(listener().calls.empty());
    h.frames(1);  // the 30th animation step: 0.5 s into the state
    // This must be an ASSERT, because the next line reads the first call and would run off an
    // empty list.
    ASSERT_EQ(heard(), (std::vector<std::string>{"Fire 3"}));
    EXPECT_NEAR(listener().calls[0].time - entered, 0.5, 1e-6);
    // That makes 2.5 s in all for a state 1 s long. If it looped, the event would come again at
    // 1.5 s and 2.5 s.
    h.seconds(2);  // a state that does not loop fires once
    EXPECT_EQ(listener().calls.size(), 1u);
}

TEST_F(AnimatorTest, ALoopingStateFiresItsEventsEveryCycle) {
    load(R"({"states": [{"name": "Spin", "length": 0.5, "loop": true, "events": [
        {"time": 0, "method": "Fire", "argument": 0}, {"time": 0.25, "method": "Fire", "argument": 1}]}]})");
    h.frames(110);  // four cycles and most of a fifth's first half
    // A cycle of 0.5 s is 30 frames, with events at its frames 0 and 15. In 110 frames they fall
    // due at 0, 15, 30, 45, 60, 75, 90 and 105, which makes eight calls; the next would be due at
    // 120.
    EXPECT_EQ(heard(), (std::vector<std::string>{"Fire 0", "Fire 1", "Fire 0", "Fire 1", "Fire 0", "Fire 1",
                                                 "Fire 0", "Fire 1"}));
}

TEST_F(AnimatorTest, BoolParametersAreCaseSensitiveAndUnknownNamesAreIgnored) {
    // No initial state is named, so the first one listed, "In", is where it starts. The two
    // conditions are opposites, so at most one of the transitions can be taken for a given value
    // and the state does not flip back by itself.
    Animator& a = load(R"({"states": [{"name": "In"}, {"name": "Out"}], "transitions": [
        {"from": "In", "to": "Out", "when": ["out"]}, {"from": "Out", "to": "In", "when": ["!out"]}]})");
    // The transitions know "out", so "Out" differs by case only and must not set it.
    a.setParameter("Out", true);
    a.setParameter("speed", 2.0f);
    h.frames(1);
    EXPECT_EQ(a.state().str(), "In");
    // Setting an unknown name does not create it: reading it back gives false, although true was
    // just passed in.
    EXPECT_FALSE(a.boolParameter("Out"));

    a.setParameter("out", true);
    h.frames(1);
    EXPECT_EQ(a.state().str(), "Out");
    a.setParameter("out", false);
    h.frames(1);
    EXPECT_EQ(a.state().str(), "In");
    // Unknown names are dropped silently. The log must hold neither a warning nor an error after
    // the two calls above.
    EXPECT_EQ(h.log().countAtLevel(log::Level::Warning) + h.log().countAtLevel(log::Level::Error), 0);
}

TEST_F(AnimatorTest, FloatParametersPickTheBankingStateFromAnyState) {
    // "Level" is second in the list, so the start depends on "initial". Conditions in one "when"
    // list must hold together: "Level" needs a speed above -0.5 and below 0.5.
    Animator& a =
        load(R"({"initial": "Level", "states": [{"name": "Left"}, {"name": "Level"}, {"name": "Right"}],
        "transitions": [
          {"from": "any", "to": "Right", "when": ["speedHorizontal > 0.5"]},
          {"from": "any", "to": "Left", "when": ["speedHorizontal < -0.5"]},
          {"from": "any", "to": "Level", "when": ["speedHorizontal > -0.5", "speedHorizontal < 0.5"]}]})");
    struct Step {
        float speed;
        const char* state;
    };
    // The rows share one animator and build on each other, so their order matters. At exactly 0.5
    // no comparison to leave holds in full, since 0.5 > 0.5 and 0.5 < 0.5 are both false, and
    // "Right" stays from the row before. At 0.2 "Level" takes over, and -3 leads from there to
    // "Left".
    for (Step s :
         {Step{0, "Level"}, Step{1, "Right"}, Step{0.5f, "Right"}, Step{0.2f, "Level"}, Step{-3, "Left"}}) {
        a.setParameter("speedHorizontal", s.speed);
        h.frames(1);
        EXPECT_EQ(a.state().str(), s.state) << "at speed " << s.speed;
    }
}

TEST_F(AnimatorTest, AnAtEndTransitionWaitsForTheStateToFinish) {
    // The transition has no "when" list, so the end of "Open" is the one thing that triggers it.
    // The state must not loop, or it would have no end to wait for.
    Animator& a = load(R"({"states": [{"name": "Open", "length": 0.5, "loop": false}, {"name": "Idle"}],
        "transitions": [{"from": "Open", "to": "Idle", "atEnd": true}]})");
    // 29 frames are 0.483 s of the 0.5 s, so the state is still running.
    h.frames(29);
    EXPECT_EQ(a.state().str(), "Open");
    h.frames(2);  // the 30th step ends the state, the next one leaves it
    EXPECT_EQ(a.state().str(), "Idle");
}

TEST_F(AnimatorTest, PlayStartsAStateFromItsBeginningAndAnUnknownOneIsLogged) {
    Animator& a =
        load(R"({"states": [{"name": "Idle"}, {"name": "Title_Image", "length": 2, "loop": false}]})");
    // "Idle" is the starting state and no transition leads out of it, so play() alone brings the
    // animator to "Title_Image".
    a.play("Title_Image");
    h.frames(30);
    EXPECT_EQ(a.state().str(), "Title_Image");
    EXPECT_NEAR(a.stateTime(), 0.5f, 1e-4f);
    a.play("Title_Image");
    // No frame runs between play() and this check, so the time is exactly 0. Playing the state
    // that is already running restarts it instead of being ignored.
    EXPECT_EQ(a.stateTime(), 0);
    // "Title" is the beginning of an existing name. State names must match as a whole, and a
    // failed play() leaves the running state in place.
    a.play("Title");
    EXPECT_EQ(a.state().str(), "Title_Image");
    EXPECT_TRUE(logged("Animator on \"Thing\": no state \"Title\" to play")) << lastLine();
}

TEST_F(AnimatorTest, VisualKeysSetTheSpriteTheScaleAndTheAlpha) {
    Animator& a = load(R"({"states": [{"name": "Pulse", "length": 1, "loop": false,
        "sprites": [{"time": 0, "sprite": "dot"}, {"time": 0.5, "sprite": "wide"}],
        "scale": [{"time": 0, "value": [1, 1]}, {"time": 1, "value": [2, 3]}],
        "alpha": [{"time": 0.5, "value": 1}, {"time": 1, "value": 0}]}]})");
    // load() always puts a Sprite showing "block" on the object, and the keys write over that
    // picture and its colour.
    Sprite& s = *a.object().getComponent<Sprite>();
    // Scale runs evenly between keys: at 0.25 s x is 1 + 0.25 * (2 - 1) = 1.25 and y is 1 + 0.25 *
    // (3 - 1) = 1.5. Sprites do not blend, so "dot" stays until the key at 0.5 s is reached.
    h.frames(15);  // 0.25 s
    EXPECT_EQ(s.sprite.name().str(), "dot");
    EXPECT_NEAR(a.transform().localScale().x, 1.25f, 1e-3f);
    EXPECT_NEAR(a.transform().localScale().y, 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(s.color.a, 1);  // before the first key: its value
    h.frames(30);                   // 0.75 s
    EXPECT_EQ(s.sprite.name().str(), "wide");
    // 0.75 s is halfway between the alpha keys at 0.5 s and 1 s, so alpha is halfway from 1 to 0.
    EXPECT_NEAR(s.color.a, 0.5f, 1e-3f);
    h.frames(60);  // past the end: the last keys hold
    EXPECT_NEAR(a.transform().localScale().y, 3, 1e-4f);
    EXPECT_FLOAT_EQ(s.color.a, 0);
}

TEST_F(AnimatorTest, AnEventThatSwitchesTheObjectOffStopsTheRestOfThatStep) {
    // Both events have the same time, so they fall due in the same step and are called in the
    // order they are listed. Hide comes first and switches the object off, so Fire must not
    // follow.
    load(R"({"states": [{"name": "Close", "length": 1, "loop": false, "events": [
        {"time": 0.1, "method": "Hide"}, {"time": 0.1, "method": "Fire", "argument": 1}]}]})");
    h.seconds(1);
    EXPECT_EQ(heard(), (std::vector<std::string>{"Hide"}));
}

TEST_F(AnimatorTest, SwitchedOnAgainItStartsOverWithEveryParameterCleared) {
    Animator& a = load(R"({"states": [{"name": "Closed"}, {"name": "Open"}],
        "transitions": [{"from": "Closed", "to": "Open", "when": ["OpenGun"]}]})");
    a.setParameter("OpenGun", true);
    h.frames(1);
    ASSERT_EQ(a.state().str(), "Open");
    // Off and on again with no frame between: the reset belongs to the switching itself and can be
    // read at once.
    a.object().setActive(false);
    a.object().setActive(true);
    EXPECT_EQ(a.state().str(), "Closed");
    EXPECT_FALSE(a.boolParameter("OpenGun"));
    // One more step shows that the parameter is cleared for the transitions too. Were "OpenGun"
    // still true, the animator would move to "Open" again here.
    h.frames(1);
    EXPECT_EQ(a.state().str(), "Closed");
}

TEST_F(AnimatorTest, AnAnimatorOnLoopTimeRunsWhileTheGameIsStopped) {
    Animator& a =
        load(R"({"unscaledTime": true, "states": [{"name": "Slide", "length": 1, "loop": false}]})");
    // With a scale of 0 game time stands still, while the unscaled time this animator follows goes
    // on: 30 frames bring it to 0.5 s.
    h.time().setTimeScale(0);
    h.frames(30);
    EXPECT_NEAR(a.stateTime(), 0.5f, 1e-4f);
    // The flag is read while running, not just at load. From here the animator follows the stopped
    // game time, so 30 more frames leave it at 0.5 s instead of 1 s.
    a.unscaledTime = false;
    h.frames(30);
    EXPECT_NEAR(a.stateTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, AnEventNoComponentHearsIsReportedOnce) {
    load(
        R"({"states": [{"name": "Loop", "length": 0.1, "events": [{"time": 0, "method": "PanelInsideAnim"}]}]})");
    h.seconds(1);
    // The second that just ran is ten times the state's length, yet the missing method is reported
    // a single time and does not flood the log.
    EXPECT_EQ(h.log().countAtLevel(log::Level::Warning), 1);
    EXPECT_TRUE(logged("no component has the method \"PanelInsideAnim\"")) << lastLine();
}

// The fields are the JSON of the Animator component. The message is a part of the expected log
// line, so a row need not repeat the scene and object in front of it.
struct BadAnimator {
    const char* fields;
    const char* message;
};

class AnimatorDataTest : public test::RenderTest, public ::testing::WithParamInterface<BadAnimator> {};

TEST_P(AnimatorDataTest, FaultyDataIsRefusedWhenItLoads) {
    // The first piece is wrapped in std::string so that + joins text; two plain C strings cannot
    // be added.
    h.world().content().addScene("Bad", std::string(R"({"objects": [{"name": "Thing", "components": [
        {"component": "Animator", "fields": )") +
                                            GetParam().fields + "}]}]}");
    // A fault in the data makes the whole load fail, so it shows up at once and not when the state
    // is first entered.
    EXPECT_FALSE(h.world().loadScene("Bad"));
    EXPECT_TRUE(logged(GetParam().message)) << lastLine();
}

// Each row has one fault. Names are case-sensitive, so "a" does not find the state "A". Key times
// 0.6 then 0.2 run backwards, and an event at 2 lies past a length of 1. "x >= 2" is none of the
// four condition forms, and a parameter cannot be a bool in one condition and a number in another.
// "nope" is missing from the fixture's table, which has "block", "dot" and "wide".
INSTANTIATE_TEST_SUITE_P(
    Faults, AnimatorDataTest,
    ::testing::Values(
        BadAnimator{R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
                    "a transition to the unknown state \"B\""},
        BadAnimator{R"({"states": [{"name": "A"}, {"name": "A"}]})", "state \"A\": named twice"},
        BadAnimator{R"({"states": [{"name": "A"}], "initial": "a"})", "no state \"a\" to start in"},
        BadAnimator{R"({"states": [{"name": "A", "length": 1, "alpha": [{"time": 0.6}, {"time": 0.2}]}]})",
                    "key and event times must be in order"},
        BadAnimator{R"({"states": [{"name": "A", "length": 1, "events": [{"time": 2, "method": "Fire"}]}]})",
                    "key and event times must be in order, within 0 to the length"},
        BadAnimator{
            R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "when": ["x >= 2"]}]})",
            "expected \"name\", \"!name\", \"name > number\" or \"name < number\", found \"x >= 2\""},
        BadAnimator{
            R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "when": ["x", "x > 1"]}]})",
            "\"x\" is tested both as a bool and as a number"},
        BadAnimator{R"({"states": [{"name": "A", "sprites": [{"time": 0, "sprite": "nope"}]}]})",
                    "field \"states[0].sprites[0].sprite\": no sprite \"nope\""}));

}  // namespace
