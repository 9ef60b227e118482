// The seedable random source: points inside the unit circle are spread over the whole disc and replay from
// the same seed.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"

namespace {

TEST(RandomTest, PointsInsideTheUnitCircleCoverTheDiscAndReplayFromTheirSeed) {
    engine::Random a(42), b(42);
    int quadrants[4] = {};
    int outerRing = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        engine::Vec2 p = a.insideUnitCircle();
        ASSERT_LE(p.lengthSquared(), 1.0f);
        ASSERT_EQ(p, b.insideUnitCircle());
        ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
        if (p.length() > std::sqrt(0.5f)) ++outerRing;  // half the disc's area lies beyond this radius
    }
    for (int q : quadrants)
        EXPECT_NEAR(q, n / 4, n / 20);
    EXPECT_NEAR(outerRing, n / 2, n / 20);
}

}  // namespace
