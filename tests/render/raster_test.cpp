// Procedural pictures: each shape fills its box where it should and leaves the rest transparent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/raster.h"
#include "engine/render/sprite_table.h"

using namespace engine;
using namespace engine::render;

namespace {

// A spot to test, given as fractions so that it does not depend on the picture's size.
struct Probe {
    float u, v;  // 0..1 across the picture, v = 0 at the top row
    bool filled;
};

struct ShapeCase {
    const char* name;
    Shape shape;
    std::vector<Probe> probes;
};

class RasterTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RasterTest, TheShapeCoversItsInsideOnly) {
    // One definition carries the settings for all the shapes, and only the shape changes from case
    // to case. The corner radius serves the rounded box, the thickness the ring and the points the
    // polygon.
    SpriteDef def;
    def.shape = GetParam().shape;
    def.size = {1, 1};
    def.cornerRadius = 0.25f;
    def.thickness = 0.3f;
    // The points are in world units around the centre with y upwards, while the probes count v
    // from the top row. The probe at (0.1, 0.9) is therefore near the lower-left corner, inside
    // the triangle.
    def.points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}};  // the lower-left half
    // 64 pixels for each unit, and the sprite is 1 x 1 units.
    Pixels p = rasterize(def, 64);
    ASSERT_EQ(p.width, 64);
    ASSERT_EQ(p.height, 64);
    for (const Probe& probe : GetParam().probes) {
        // A fraction of 1 would give 64, one past the last pixel, so it is held at 63. For example
        // 0.98 * 64 = 62.72 gives pixel 62.
        int x = std::min(63, static_cast<int>(probe.u * 64)),
            y = std::min(63, static_cast<int>(probe.v * 64));
        float alpha = p.at(x, y).a;
        if (probe.filled)
            EXPECT_GT(alpha, 0.99f) << GetParam().name << " at " << probe.u << ", " << probe.v;
        else
            EXPECT_LT(alpha, 0.01f) << GetParam().name << " at " << probe.u << ", " << probe.v;
    }
}

// The probes sit where shapes differ. The ring is empty at its centre but filled at 0.06 from the
// left edge. The rounded box is empty in its very corner but filled at the middle of the same top
// edge. The triangle is wide at the bottom and empty in both top corners.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RasterTest,
    ::testing::Values(
        ShapeCase{"circle", Shape::Circle, {{0.5f, 0.5f, true}, {0.02f, 0.02f, false}, {0.05f, 0.5f, true}}},
        ShapeCase{"ring", Shape::Ring, {{0.5f, 0.5f, false}, {0.06f, 0.5f, true}, {0.98f, 0.98f, false}}},
        ShapeCase{
            "rounded box", Shape::Box, {{0.5f, 0.5f, true}, {0.01f, 0.01f, false}, {0.5f, 0.01f, true}}},
        ShapeCase{
            "triangle", Shape::Triangle, {{0.5f, 0.9f, true}, {0.05f, 0.05f, false}, {0.95f, 0.05f, false}}},
        ShapeCase{"ship", Shape::Ship, {{0.5f, 0.1f, true}, {0.5f, 0.5f, true}, {0.05f, 0.05f, false}}},
        ShapeCase{
            "diamond", Shape::Diamond, {{0.5f, 0.5f, true}, {0.05f, 0.05f, false}, {0.95f, 0.95f, false}}},
        ShapeCase{"polygon", Shape::Polygon, {{0.1f, 0.9f, true}, {0.9f, 0.1f, false}}}));

TEST(Raster, AnOutlinePaintsTheEdgeAndTheFillTheMiddle) {
    SpriteDef def;
    def.shape = Shape::Box;
    def.size = {2, 1};
    def.fill = {1, 0, 0, 1};
    def.outline = {0, 0, 1, 1};
    def.outlineWidth = 0.1f;
    // The outline is 0.1 * 50 = 5 pixels wide, so column 1 lies within it and (50, 25) is well
    // inside the fill.
    Pixels p = rasterize(def, 50);  // 100 x 50
    ASSERT_EQ(p.width, 100);
    EXPECT_GT(p.at(50, 25).r, 0.99f);
    EXPECT_GT(p.at(1, 25).b, 0.99f);
    // The outline replaces the fill and does not mix with it: no red is left in the blue edge.
    EXPECT_LT(p.at(1, 25).r, 0.01f);
}

TEST(Raster, ALargeSpriteIsShrunkToTheLargestSideKeepingItsShape) {
    SpriteDef def;
    def.size = {5.625f, 10};
    // At 200 pixels a unit this would be 1125 x 2000. The longer side is held at 1024, and the
    // other follows in proportion: 1024 * 5.625 / 10 = 576.
    Pixels p = rasterize(def, 200, 1024);
    EXPECT_EQ(p.height, 1024);
    EXPECT_EQ(p.width, 576);
}

TEST(Raster, ADotCutByOneEdgeGoesOnAtTheOppositeEdgeSoARepeatingPictureHasNoSeam) {
    SpriteDef def;
    def.size = {1, 1};
    def.fill = {0, 0, 0, 1};
    int tested = 0;
    // The seed decides where the dot lands, so seeds are tried until three of them put it across a
    // side edge.
    for (int seed = 1; seed <= 100 && tested < 3; ++seed) {
        def.dots = {1, {1, 1, 1, 1}, 0.2f, seed};
        Pixels p = rasterize(def, 64);
        // Counts the bright pixels in one column. The fill is black and the dot white, so red
        // above one half means the dot.
        auto litRows = [&](int column) {
            int n = 0;
            for (int y = 0; y < p.height; ++y)
                n += p.at(column, y).r > 0.5f;
            return n;
        };
        int left = litRows(0), right = litRows(p.width - 1);
        // The sum is used so that a dot showing on one side alone is still tested. Counts of 10
        // and 0 would go on to the checks below and fail there, as they should.
        if (left + right < 8) continue;  // this seed's dot sits away from the side edges
        ++tested;
        EXPECT_GT(left, 2) << "seed " << seed;
        EXPECT_GT(right, 2) << "seed " << seed;
        // When the picture repeats, the last column lies next to the first. Both cut the dot at
        // nearly the same place, so their counts may differ by a pixel or two at most.
        EXPECT_LE(std::abs(left - right), 2) << "seed " << seed;
    }
    // Makes sure the loop did not pass without ever testing a dot on the edge.
    EXPECT_EQ(tested, 3);
}

}  // namespace
