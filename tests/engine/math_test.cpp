// Turning between two rotations: the shorter way round, clamped, and the two rates.
#include <gtest/gtest.h>

#include "engine/core/math.h"

using namespace engine;

namespace {

TEST(Turning, BothWaysTakeTheShorterTurnAndStopAtTheEnds) {
    struct Case {
        float from, to, t, slerp, nlerp;
    };
    const Case cases[] = {
        {0, 90, 0.5f, 45, 45},        // the middle of a turn is the same for both
        {350, 10, 0.5f, 360, 360},    // across 0 the short way, not back through 180
        {10, 350, 0.5f, 0, 0},        // and the other way round
        {0, 90, 2, 90, 90},           // t past 1 stops at the end
        {0, 90, -1, 0, 0},            // and below 0 at the start
        {0, 120, 0.25f, 30, 27.80f},  // nlerp lags at a quarter of a wide turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " at " << c.t);
        EXPECT_NEAR(slerpAngle(c.from, c.to, c.t), c.slerp, 1e-3f);
        EXPECT_NEAR(nlerpAngle(c.from, c.to, c.t), c.nlerp, 1e-2f);
    }
}

TEST(Moving, TowardAPointInDepthByAtMostTheStepLandingExactlyOnIt) {
    struct Case {
        Vec3 from, to;
        float step;
        Vec3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {3, 4, 0}, 1, {0.6f, 0.8f, 0}},     // one step along the way
        {{0, 0, 2}, {0, 0, 0}, 0.5f, {0, 0, 1.5f}},     // depth counts in the distance
        {{1, 1, 1}, {1.1f, 1, 1}, 0.5f, {1.1f, 1, 1}},  // closer than a step: exactly there
        {{2, 2, 0}, {2, 2, 0}, 0, {2, 2, 0}},           // already there, even with no step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z);
        Vec3 got = moveTowards(c.from, c.to, c.step);
        EXPECT_NEAR(got.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-6f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-6f);
    }
    EXPECT_EQ(moveTowards(Vec3{1, 1, 1}, Vec3{1.1f, 1, 1}, 0.5f), (Vec3{1.1f, 1, 1}));
}

}  // namespace
