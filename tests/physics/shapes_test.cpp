// The exact shape tests: overlaps, points inside, and where a ray enters.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/physics/shapes.h"

namespace {

using namespace engine;
using namespace engine::physics;

// The corners run counter-clockwise from the lower left. They are turned about the origin before
// the shift by c, so c stays the centre at any angle; half is half the length of a side.
std::vector<Vec2> square(Vec2 c, float half, float degrees = 0) {
    std::vector<Vec2> pts{{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (Vec2& p : pts)
        p = rotate(p, degrees) + c;
    return pts;
}

// The view holds a pointer into pts, so the vector must outlive it and must not be resized
// meanwhile. That is why the tests keep their squares in named variables.
ShapeView polygon(const std::vector<Vec2>& pts) {
    return {{}, 0, pts.data(), static_cast<std::uint32_t>(pts.size())};
}
ShapeView circle(Vec2 c, float r) {
    return {c, r};
}

TEST(Shapes, OverlapsOfCirclesAndPolygons) {
    const auto unit = square({0, 0}, 0.5f);
    const auto diamond = square({1.2f, 0}, 0.5f, 45);  // its left corner reaches x = 1.2 - 0.707
    // Its left corner is at x = 1 - 0.707 = 0.293, within the unit square's bounds. Along the
    // diagonal the unit square ends at 0.707, while this one starts at 1.414 - 0.5 = 0.914.
    const auto farDiamond = square({1, 1}, 0.5f, 45);  // boxes overlap; separated only along a diagonal axis
    const auto inside = square({0.1f, 0.1f}, 0.1f);
    struct Case {
        const char* name;
        ShapeView a, b;
        bool overlaps;
    };
    // Touching counts as overlapping: radii 1 and 0.5 meet at a distance of exactly 1.5 but not at
    // 1.51. In the rows with one shape inside the other no outlines cross, so a test of crossing
    // edges alone would miss them.
    const Case cases[] = {
        {"circles touching", circle({0, 0}, 1), circle({1.5f, 0}, 0.5f), true},
        {"circles apart", circle({0, 0}, 1), circle({1.51f, 0}, 0.5f), false},
        {"circle on an edge", circle({1, 0}, 0.5f), polygon(unit), true},
        {"circle off a corner", circle({0.9f, 0.9f}, 0.5f), polygon(unit), false},  // 0.566 from the corner
        {"circle near a corner", circle({0.8f, 0.8f}, 0.5f), polygon(unit), true},  // 0.424 from it
        {"circle inside a polygon", circle({0.1f, 0}, 0.01f), polygon(unit), true},
        {"turned square reaching in", polygon(unit), polygon(diamond), true},
        {"turned squares apart on a diagonal", polygon(unit), polygon(farDiamond), false},
        {"square inside a square", polygon(unit), polygon(inside), true},
    };
    for (const auto& c : cases) {
        // Both orders are tried because the answer must not depend on which shape is the circle or
        // comes first.
        EXPECT_EQ(overlap(c.a, c.b), c.overlaps) << c.name;
        EXPECT_EQ(overlap(c.b, c.a), c.overlaps) << c.name << " (swapped)";
    }
}

TEST(Shapes, ContainmentIncludesTheOutline) {
    const auto unit = square({0, 0}, 0.5f);
    EXPECT_TRUE(contains(polygon(unit), {0.5f, 0.2f}));
    EXPECT_FALSE(contains(polygon(unit), {0.51f, 0.2f}));
    EXPECT_TRUE(contains(circle({0, 0}, 1), {0, 1}));
    // The point lies within the circle's bounding square but 1.13 from its centre, beyond the
    // radius of 1.
    EXPECT_FALSE(contains(circle({0, 0}, 1), {0.8f, 0.8f}));
}

TEST(Shapes, RaysEnterWithTheOutwardNormalAndNeverHitWhatTheyStartIn) {
    const auto unit = square({0, 0}, 0.5f);
    // The distance and normal are compared only where hits is true; rows that miss fill them with
    // zeros.
    struct Case {
        const char* name;
        ShapeView shape;
        Vec2 origin, dir;
        float maxDistance;
        bool hits;
        float distance;
        Vec2 normal;
    };
    // A hit's distance runs from the origin to the outline: from x = -3 to the edge at -0.5 is
    // 2.5, so a limit of 2.4 falls short. A ray along x = 1 just touches the unit circle at (1,
    // 0), 4 along, and counts as a hit; one at 1.01 misses.
    const Case cases[] = {
        {"square from the left", polygon(unit), {-3, 0.2f}, {1, 0}, 10, true, 2.5f, {-1, 0}},
        {"square from above", polygon(unit), {0.3f, 2}, {0, -1}, 10, true, 1.5f, {0, 1}},
        {"square too short", polygon(unit), {-3, 0}, {1, 0}, 2.4f, false, 0, {}},
        {"square missed on a parallel line", polygon(unit), {-3, 0.6f}, {1, 0}, 10, false, 0, {}},
        {"square pointing away", polygon(unit), {-3, 0}, {-1, 0}, 10, false, 0, {}},
        {"square from inside", polygon(unit), {0, 0}, {1, 0}, 10, false, 0, {}},
        {"circle head on", circle({0, 0}, 1), {0, -4}, {0, 1}, 10, true, 3, {0, -1}},
        {"circle grazed", circle({0, 0}, 1), {1, -4}, {0, 1}, 10, true, 4, {1, 0}},
        {"circle missed", circle({0, 0}, 1), {1.01f, -4}, {0, 1}, 10, false, 0, {}},
        {"circle from inside", circle({0, 0}, 1), {0.5f, 0}, {0, 1}, 10, false, 0, {}},
    };
    for (const auto& c : cases) {
        auto hit = castRay(c.shape, c.origin, c.dir, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.hits) << c.name;
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4) << c.name;
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3) << c.name;
        EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-3) << c.name;
    }
}

TEST(Shapes, ClockwisePointsAreTurnedRound) {
    std::vector<Vec2> pts{{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // clockwise
    // The points are reordered in place, so the views made below see the new order.
    makeCounterClockwise(pts.data(), 4);
    EXPECT_TRUE(contains(polygon(pts), {0.5f, 0.5f}));
    EXPECT_TRUE(castRay(polygon(pts), {-1, 0.5f}, {1, 0}, 5).has_value());
}

}  // namespace
