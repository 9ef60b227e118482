// Sprites: names checked against the sprite table, and world bounds from the sprite's size and the object's
// scale and turn.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_table.h"
#include "tests/render/render_fixture.h"

using namespace engine;
using namespace engine::render;

namespace {

class SpriteTest : public test::RenderTest {};

TEST_F(SpriteTest, BoundsComeFromTheSpriteSizeAndTheLossyScaleAndTurn) {
    // "block" is 1 x 2 world units.
    Object& parent = h.make("Parent");
    parent.transform().setPosition(Vec3{1, 1, 0});
    parent.transform().setLocalScale({2, 3, 1});
    // The position given to the helper is in world space, even under a parent. The child ends up
    // at (1, 1, 4) and not at the parent's position plus that.
    Sprite& s = sprite("Child", "block", {1, 1, 4}, &parent);
    s.object().transform().setLocalScale({-0.5f, 1, 1});  // mirrored: the extents stay positive

    Bounds b = s.bounds();
    EXPECT_FLOAT_EQ(b.center.x, 1);
    EXPECT_FLOAT_EQ(b.center.y, 1);
    EXPECT_FLOAT_EQ(b.center.z, 4);
    EXPECT_FLOAT_EQ(b.extents.x, 0.5f);  // 1 * 2 * 0.5 / 2
    EXPECT_FLOAT_EQ(b.extents.y, 3);     // 2 * 3 / 2
    EXPECT_FLOAT_EQ(b.extents.z, 0);

    // The scales of parent and child are multiplied axis by axis and applied along the sprite's
    // own axes before the turn. The half sizes stay 0.5 and 3 and only change places.
    s.object().transform().setLocalRotation(90);  // a quarter turn swaps the extents
    b = s.bounds();
    EXPECT_NEAR(b.extents.x, 3, 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);

    s.object().transform().setLocalRotation(45);
    b = s.bounds();
    // At 45 degrees each half size adds its share to both axes: (0.5 + 3) * 0.7071 = 2.475. The
    // box around a turned sprite is larger than the sprite itself.
    float diagonal = (0.5f + 3) * std::sqrt(0.5f);
    EXPECT_NEAR(b.extents.x, diagonal, 1e-5f);
    EXPECT_NEAR(b.extents.y, diagonal, 1e-5f);
}

TEST_F(SpriteTest, WithoutASpriteTheBoundsAreTheObjectsPoint) {
    Object& o = h.make("Empty");
    o.transform().setPosition(Vec3{2, 3, 1});
    // A sprite component without a picture has no size, but its bounds still follow the object's
    // position.
    Bounds b = o.addComponent<Sprite>().bounds();
    EXPECT_EQ(b.center, (Vec3{2, 3, 1}));
    EXPECT_EQ(b.extents, (Vec3{0, 0, 0}));
}

TEST_F(SpriteTest, AnUnknownSpriteNameIsRefusedWhenTheDataLoads) {
    h.world().content().addScene("Typo", R"({"objects": [{"name": "Ship", "components": [
        {"component": "Sprite", "fields": {"sprite": "blok"}}]}]})");
    // One unknown sprite name refuses the whole scene, and the log line leads from the scene to
    // the object, the component and the field.
    EXPECT_FALSE(h.world().loadScene("Typo"));
    EXPECT_TRUE(
        logged("scenes/Typo.json: object \"Ship\", component Sprite, field \"sprite\": no sprite \"blok\" in "
               "sprites.json"))
        << lastLine();
}

TEST_F(SpriteTest, AnUnknownSpriteNameFromCodeIsLoggedAndChangesNothing) {
    Sprite& s = sprite("Ship", "block");
    // From code the wrong name is no reason to stop: the call returns false, the old picture stays
    // and the log says why.
    EXPECT_FALSE(s.setSprite("Sprite/PlanetLevel_11"));
    EXPECT_EQ(s.sprite.name().str(), "block");
    EXPECT_TRUE(logged("no sprite \"Sprite/PlanetLevel_11\" in sprites.json")) << lastLine();
    EXPECT_TRUE(s.setSprite(""));
    EXPECT_TRUE(s.sprite.empty());
}

TEST_F(SpriteTest, SortingLayersByNameAreTheFourOfTheGame) {
    Sprite& s = sprite("Ship", "block");
    EXPECT_TRUE(s.setSortingLayer("Meddlground"));
    EXPECT_EQ(s.sortingLayer, SortingLayer::Meddlground);
    // Layer names have to match letter for letter, and the spelling "Meddlground" is the one that
    // counts. A name that fails leaves the layer as it was.
    EXPECT_FALSE(s.setSortingLayer("Midground"));
    EXPECT_EQ(s.sortingLayer, SortingLayer::Meddlground);
}

// A sprites file with one fault; the message names the file, the sprite and what is wrong.
struct BadTable {
    const char* json;
    const char* message;
};

class SpriteTableTest : public ::testing::TestWithParam<BadTable> {};

TEST_P(SpriteTableTest, AFaultySpritesFileSaysWhereItIsWrong) {
    test::Harness h;
    // A table comes back even when the text is faulty. It is then empty and carries the message in
    // error(), so callers have to look there and not wait for an exception.
    auto table = SpriteTable::parse(h.world(), GetParam().json, "sprites.json");
    EXPECT_EQ(table->size(), 0u);
    EXPECT_NE(table->error().find(GetParam().message), std::string::npos) << table->error();
}

// Each row breaks one rule, and its message is the part of the error to look for. A size of 0 on
// one axis is enough to fail, a field nobody knows is an error and not skipped, and a polygon of 2
// points encloses nothing. The last row is cut off in the middle, so its message comes from the
// JSON parser with the file name in front.
INSTANTIATE_TEST_SUITE_P(
    Faults, SpriteTableTest,
    ::testing::Values(
        BadTable{R"({"a": {"shape": "hexagon", "size": [1, 1]}})",
                 "sprites.json, field \"a.shape\": expected one of"},
        BadTable{R"({"a": {"size": [1, 0]}})", "sprites.json, field \"a\": a sprite needs a size above 0"},
        BadTable{R"({"a": {"size": [1, 1], "colour": "#FFF"}})", "field \"a.colour\": unknown field"},
        BadTable{R"({"a": {"shape": "polygon", "size": [1, 1], "points": [[0, 0], [1, 1]]}})",
                 "a polygon needs at least 3 points"},
        BadTable{R"({"a": {"size": [1, 1], "fill": "red"}})", "expected a colour"},
        BadTable{R"({"a": )", "sprites.json: [json.exception.parse_error"}));

TEST(GameSprites, TheGamesSpriteTableLoadsWithThePlanetPictures) {
    test::Harness h;
    // No table is set from code in this test, so this is the game's own one and not the three test
    // sprites.
    const SpriteTable& table = SpriteTable::of(h.world());
    EXPECT_EQ(table.error(), "");
    // The pictures are numbered from 1 to 10, and a missing one is reported with its number.
    for (int i = 1; i <= 10; ++i)
        EXPECT_NE(table.find("Sprite/PlanetLevel_" + std::to_string(i)), nullptr) << i;
}

}  // namespace
