// The simple movers: the spinner's per-frame turn, the rocking swing (also with no length), the random hops
// (in reach, standing still, with no move time), the falling platform and the weave settings at rest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/math.h"
#include "game/enemies/AI/RandomMove.h"
#include "game/enemies/AI/RotateBackAndForth.h"
#include "game/enemies/AI/RotateObject.h"
#include "game/enemies/AI/SinusoidFormation.h"
#include "tests/game/enemy_stage_fixture.h"

namespace {

using engine::Vec3;

// Each test builds a small object around one mover component, runs whole frames and then checks
// the transform, the body or the running routines. The objects come from templates that mover()
// writes on the spot, so a test states just the fields it cares about. Tests run a frame before
// taking a reference position or angle, which gives the component its start first. The last test
// bypasses mover(), because it needs a template with no Body.
class Movers : public test::EnemyStage {
protected:
    // The fields text is pasted between the braces of the component's JSON, so it must be a
    // comma-separated list of quoted keys and values without braces of its own.
    engine::Object& mover(const std::string& component, const std::string& fields, Vec3 at = {1, 1, 0},
                          float rotation = 0) {
        // The counter gives every call its own template name, M1, M2 and so on, so tests that call
        // this in a loop do not register the same name twice.
        std::string name = "M" + std::to_string(++made_);
        h.world().content().addTemplate(name, R"({"name": ")" + name + R"(", "components": [
            {"component": "Body", "fields": {"kind": "kinematic"}},
            {"component": ")" + component + R"(", "fields": {)" +
                                                  fields + "}}]}");
        engine::Object& o = spawn(name, at);
        // The angle is set before the caller runs a frame, so the component's first update already
        // sees it.
        o.transform().setRotation(rotation);
        return o;
    }
    int made_ = 0;
};

TEST_F(Movers, RotateObjectTurnsItsRateTimesPointFifteenDegreesEveryFrame) {
    // The expected step is rate times 0.15: 8 gives 1.2 and -20 gives -3. The starts at 359.5 and
    // -90 cover crossing a full turn and beginning below zero.
    struct Case {
        float rate, from, perFrame;
    } cases[] = {{8, 0, 1.2f}, {8, 359.5f, 1.2f}, {-20, 10, -3}, {0, 37, 0}, {8, -90, 1.2f}};
    for (const Case& c : cases) {
        engine::Object& o =
            mover("RotateObject", R"("rotazioneSpeed": )" + std::to_string(c.rate), {0, 0, 0}, c.from);
        h.frames(1);
        float start = o.transform().rotation();
        // Ten frames turn at most 30 degrees here, well under half a turn, so the signed
        // difference cannot be mistaken for a turn the other way.
        h.frames(10);
        // Always read back into [0, 360) first, so the angle never winds up past a turn.
        float turned = engine::deltaAngle(start, o.transform().rotation());
        EXPECT_NEAR(turned, 10 * c.perFrame, 1e-3) << "rate " << c.rate << " from " << c.from;
        // The step is added after the wrap, so the angle may lie one step outside the range: down
        // to -3 at rate -20, and up to 361.2 at rate 8.
        EXPECT_GE(o.getComponent<game::RotateObject>()->angle(), 0 + std::min(c.perFrame, 0.0f) - 1e-4);
        EXPECT_LT(o.getComponent<game::RotateObject>()->angle(), 360 + std::max(c.perFrame, 0.0f));
    }
}

TEST_F(Movers, RotateObjectSwitchedOffHoldsItsAngle) {
    engine::Object& o = mover("RotateObject", R"("rotazioneSpeed": 8)");
    h.frames(3);
    o.getComponent<game::RotateObject>()->setEnabled(false);
    float held = o.transform().rotation();
    // At rate 8 these 30 frames would add 36 degrees if the component still ran.
    h.frames(30);
    EXPECT_FLOAT_EQ(o.transform().rotation(), held);
}

TEST_F(Movers, RotateBackAndForthSwingsAsFarEachWay) {
    // 30 degrees a second for 0.5 s each way: a 15 degree swing.
    engine::Object& o = mover("RotateBackAndForth",
                              R"("startRotation": 10, "endRotation": 40, "rotationTime": 0.25, "multi": 2)");
    float lowest = 1e9f, highest = -1e9f;
    for (int f = 0; f < 240; ++f) {
        h.frames(1);
        lowest = std::min(lowest, o.transform().rotation());
        highest = std::max(highest, o.transform().rotation());
    }
    // The swing starts from the object's own angle, 0, and not from startRotation; the two fields
    // only matter by their difference. One frame turns 30 / 60 = 0.5 degrees, so the 0.6 tolerance
    // allows for being one frame off.
    EXPECT_NEAR(lowest, 0, 0.6f);
    EXPECT_NEAR(highest, 15, 0.6f);
    EXPECT_NEAR(o.transform().rotation(), 0, 0.6f);  // 4 s: two whole swings there and back
}

TEST_F(Movers, RotateBackAndForthWithNoSwingTimeTakesAFrameAHalf) {
    // The time of a half is rotationTime times multi, here 0 and -2, so both the zero and the
    // negative case are covered.
    for (const char* fields : {R"("rotationTime": 1, "multi": 0)", R"("rotationTime": -1, "multi": 2)"}) {
        engine::Object& o = mover("RotateBackAndForth", fields);
        auto* r = o.getComponent<game::RotateBackAndForth>();
        h.frames(5);  // would hang the frame if the halves handed over without waiting
        // On two bools != means exactly one is true: one half is running, and never both or
        // neither.
        EXPECT_TRUE(r->isRoutineRunning("RotateForth") != r->isRoutineRunning("RotateBack")) << fields;
        EXPECT_FLOAT_EQ(o.transform().rotation(), 0);
        bool forth = r->isRoutineRunning("RotateForth");
        h.frames(1);
        EXPECT_NE(r->isRoutineRunning("RotateForth"), forth) << "one half per frame: " << fields;
    }
}

TEST_F(Movers, RandomMoveHopsWithinReachAndRestsBetweenHops) {
    engine::Object& o = mover("RandomMove", R"("maxDistance": 1.5, "moveTime": 0.5, "waitTime": 1)");
    h.frames(1);
    Vec3 home = o.transform().position();
    Vec3 last = home, hopFrom = home;
    int stillFrames = 0, hops = 0;
    bool moving = false;
    for (int f = 0; f < 600; ++f) {
        h.frames(1);
        Vec3 p = o.transform().position();
        bool moved = (p - last).length() > 1e-6f;
        // A hop is counted on its first moving frame, and it began where the object stood the
        // frame before.
        if (moved && !moving) {
            ++hops;
            hopFrom = last;
        }
        if (moved) {
            // The reach is measured from the start of the current hop and not from home, since
            // successive hops may carry the object further away.
            EXPECT_LE((p - hopFrom).length(), 1.5f + 1e-4f);
        }
        if (!moved) ++stillFrames;
        moving = moved;
        EXPECT_EQ(p.z, home.z);
        last = p;
    }
    // A hop is 0.5 s of moving and 1 s of rest: six or seven in 10 s, each from where the last one ended.
    EXPECT_GE(hops, 6);
    EXPECT_LE(hops, 7);
    // Seven hops of 30 moving frames are 210 of the 600, which leaves about 390 at rest; 350 gives
    // some slack.
    EXPECT_GT(stillFrames, 350);
}

TEST_F(Movers, RandomMoveWithNoReachOrNoTimeStaysButKeepsItsRhythm) {
    // The cases are no reach, no move time and a negative move time. Each must leave the position
    // exactly as it was, without dividing by the time.
    for (const char* fields : {R"("maxDistance": 0, "moveTime": 0.5, "waitTime": 0.5)",
                               R"("maxDistance": 2, "moveTime": 0, "waitTime": 0.5)",
                               R"("maxDistance": 2, "moveTime": -1, "waitTime": 0.5)"}) {
        engine::Object& o = mover("RandomMove", fields);
        h.frames(1);
        Vec3 home = o.transform().position();
        h.seconds(3);
        EXPECT_EQ(o.transform().position(), home) << fields;
        // The routine must still be alive after several waits, so staying put does not come from
        // its having ended.
        EXPECT_TRUE(o.getComponent<game::RandomMove>()->isRoutineRunning("RandomMoveEnemy")) << fields;
    }
}

TEST_F(Movers, PlatformFallsAtItsSpeedAndSinusoidSettingsMoveNothing) {
    engine::Object& platform = mover("PlatformBaseController", R"("speed": 1.5)", {0, 2, 0});
    engine::Object& weave =
        mover("SinusoidFormation", R"("speed": 3, "sinAmplitude": 2, "sinMove": true)", {1, 2, 0});
    h.frames(1);
    EXPECT_EQ(platform.getComponent<engine::Body>()->velocity, (engine::Vec2{0, -1.5f}));
    auto* s = weave.getComponent<game::SinusoidFormation>();
    // The template asks for sinMove true, but after the first frame it reads false.
    EXPECT_FALSE(s->sinMove);
    EXPECT_FLOAT_EQ(s->weaveTime(), 5);
    h.seconds(1);
    // One second at 1.5 takes the platform from 2 to 0.5; the tolerance covers two frames of 0.025
    // each.
    EXPECT_NEAR(platform.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(weave.transform().position(), (Vec3{1, 2, 0}));
}

TEST_F(Movers, APlatformWithoutABodyIsRefused) {
    // The template is written by hand because mover() would add the missing Body. The error has to
    // name both the template file and the component it lacks.
    std::string e = refusal("Stone", R"({"name": "Stone", "components": [
        {"component": "PlatformBaseController", "fields": {"speed": 1}}]})");
    EXPECT_NE(e.find("templates/Stone.json"), std::string::npos) << e;
    EXPECT_NE(e.find("Body"), std::string::npos) << e;
}

}  // namespace
