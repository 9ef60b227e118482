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

}  // namespace
