// Lines: points in world or local space, widths along the length, and the material read from data.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/line.h"
#include "tests/render/render_fixture.h"

using namespace engine;
using namespace engine::render;

namespace {

class LineTest : public test::RenderTest {};

TEST_F(LineTest, LocalPointsMoveTurnAndScaleWithTheObjectWorldPointsStayPut) {
    Object& o = h.make("Laser");
    o.transform().setPosition(Vec3{1, 2, 0});
    o.transform().setLocalRotation(90);
    o.transform().setLocalScale({2, 2, 1});
    Line& line = o.addComponent<Line>();
    // New points start at the origin. Point 0 is left there, so in local space it marks the
    // position of the object itself.
    line.setPointCount(2);
    line.setPoint(1, {3, 0, 0});  // the beam's end along its own x axis

    line.useWorldSpace = false;
    Strip strip;
    // The strip is filled by the call. The same one is passed again below and then holds the new
    // points in place of the old.
    line.strip(strip);
    ASSERT_EQ(strip.size(), 2u);
    EXPECT_NEAR(strip[0].position.x, 1, 1e-5f);
    EXPECT_NEAR(strip[0].position.y, 2, 1e-5f);
    // Scale comes first, then the turn, then the move: (3, 0) becomes (6, 0), then (0, 6), then
    // (1, 8).
    EXPECT_NEAR(strip[1].position.x, 1, 1e-5f);  // turned to +y, twice as long
    EXPECT_NEAR(strip[1].position.y, 8, 1e-5f);

    // In world space the transform is left out altogether, so the same point comes back as (3, 0)
    // although the object is moved, turned and scaled.
    line.useWorldSpace = true;
    line.strip(strip);
    EXPECT_EQ(strip[1].position, (Vec2{3, 0}));
    Bounds b = line.bounds();
    // The points span x 0 to 3, which puts the centre at 1.5.
    EXPECT_FLOAT_EQ(b.center.x, 1.5f);
    EXPECT_FLOAT_EQ(b.extents.x, 1.5f + 0.05f);  // half the width around the points
}

TEST_F(LineTest, WidthsRunFromStartToEndAlongTheLength) {
    Line& line = h.make("Arc").addComponent<Line>();
    // The points are unevenly spaced on purpose. The middle one lies 1 along a length of 4, so its
    // width is 1 - 1 / 4 = 0.75. Counting points instead of distance would give 0.5.
    line.points = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
    line.startWidth = 1;
    line.endWidth = 0;
    Strip strip;
    line.strip(strip);
    ASSERT_EQ(strip.size(), 3u);
    EXPECT_FLOAT_EQ(strip[0].width, 1);
    EXPECT_FLOAT_EQ(strip[1].width, 0.75f);  // a quarter of the way along
    EXPECT_FLOAT_EQ(strip[2].width, 0);
}

TEST_F(LineTest, APointOutsideTheLineIsLoggedAndIgnored) {
    Line& line = h.make("Short").addComponent<Line>();
    line.setPointCount(2);
    // With two points the valid indexes are 0 and 1. Index 2 is the first one outside, and setting
    // it does not make the line longer.
    line.setPoint(2, {5, 5, 0});
    EXPECT_EQ(line.pointCount(), 2);
    EXPECT_TRUE(logged("Line on \"Short\": no point 2 of 2")) << lastLine();
}

TEST_F(LineTest, TheMaterialComesFromDataWithItsTextureChecked) {
    // Points in data may leave out z, as these do. The texture name is looked up in the sprite
    // table of the fixture, which has "wide".
    h.world().content().addScene("Beam", R"({"objects": [{"name": "Beam", "components": [
        {"component": "Line", "fields": {"points": [[0, 0], [0, 3]], "sortingLayer": "Foreground", "order": 3,
         "material": {"texture": "wide", "textureOffset": [0.5, 0], "textureScale": [4, 1], "wrap": "repeat"}}}]}]})");
    ASSERT_TRUE(h.loadScene("Beam"));
    Line* line = h.world().findFirst<Line>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->material.texture.name().str(), "wide");
    EXPECT_EQ(line->material.wrap, Wrap::Repeat);
    // Both numbers of a pair are compared, so a swapped offset or scale would be noticed.
    EXPECT_EQ(line->material.textureOffset, (Vec2{0.5f, 0}));
    EXPECT_EQ(line->material.textureScale, (Vec2{4, 1}));
    EXPECT_EQ(line->sortingLayer, SortingLayer::Foreground);

    h.world().content().addScene("BadWrap", R"({"objects": [{"name": "Beam", "components": [
        {"component": "Line", "fields": {"material": {"wrap": "mirror"}}}]}]})");
    // One wrong word inside the material refuses the whole scene. The log gives the path down to
    // the nested field and lists the words that are accepted.
    EXPECT_FALSE(h.world().loadScene("BadWrap"));
    EXPECT_TRUE(logged("field \"material.wrap\": expected one of \"clamp\", \"repeat\"")) << lastLine();
}

}  // namespace
