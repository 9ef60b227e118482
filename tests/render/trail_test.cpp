// Trails: points left behind as the object moves, aged out after their time, and a fresh start at switch-on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/trail.h"
#include "tests/render/render_fixture.h"

using namespace engine;
using namespace engine::render;

namespace {

class TrailTest : public test::RenderTest {
protected:
    TrailTest() : bullet(h.make("Bullet")), trail(bullet.addComponent<Trail>()) {
        trail.time = 0.5f;
        trail.minVertexDistance = 0.1f;
        trail.startWidth = 0.4f;
        trail.endWidth = 0;
    }
    // Moves the bullet up by dy each frame, for n frames.
    void fly(float dy, int n) {
        for (int i = 0; i < n; ++i) {
            bullet.transform().translate({0, dy});
            h.frames(1);
        }
    }
    Object& bullet;
    Trail& trail;
};

TEST_F(TrailTest, APointIsLeftEachTimeTheObjectHasMovedFarEnough) {
    h.frames(1);
    fly(0.04f, 10);  // 0.4 units in steps shorter than minVertexDistance
    ASSERT_GE(trail.points().size(), 4u);
    EXPECT_LE(trail.points().size(), 5u);
    for (std::size_t i = 1; i < trail.points().size(); ++i)
        EXPECT_GE(distance(trail.points()[i].position, trail.points()[i - 1].position), 0.1f - 1e-5f);
}

TEST_F(TrailTest, PointsOlderThanTheTrailsTimeGoAndAStillObjectLeavesNothingMore) {
    fly(0.2f, 10);
    EXPECT_EQ(trail.points().size(), 10u);
    h.seconds(0.6);  // standing still
    EXPECT_EQ(trail.points().size(), 0u);
}

TEST_F(TrailTest, TheStripStartsAtTheObjectAndNarrowsWithAge) {
    fly(0.2f, 12);  // 0.2 s of flight
    Strip strip;
    trail.strip(strip);
    ASSERT_GE(strip.size(), 2u);
    EXPECT_EQ(strip.front().position, bullet.transform().position().xy());
    EXPECT_FLOAT_EQ(strip.front().width, 0.4f);
    for (std::size_t i = 1; i < strip.size(); ++i)
        EXPECT_LE(strip[i].width, strip[i - 1].width);
    EXPECT_NEAR(strip.back().width, 0.4f * (1 - 11.0f / 60 / 0.5f), 0.02f);
}

TEST_F(TrailTest, SwitchedOffAndOnAgainItStartsEmptySoAPooledBulletLeavesNoStreak) {
    fly(0.2f, 5);
    ASSERT_FALSE(trail.points().empty());
    bullet.setActive(false);
    bullet.transform().setPosition(Vec3{3, -4, 0});
    bullet.setActive(true);
    EXPECT_TRUE(trail.points().empty());
    h.frames(1);
    ASSERT_EQ(trail.points().size(), 1u);
    EXPECT_EQ(trail.points()[0].position, (Vec2{3, -4}));
}

TEST_F(TrailTest, NotEmittingItLeavesNoPointsAndFrozenTimeAgesNone) {
    trail.emitting = false;
    fly(0.2f, 5);
    EXPECT_TRUE(trail.points().empty());
    trail.emitting = true;
    fly(0.2f, 5);
    h.time().setTimeScale(0);
    h.seconds(2);
    EXPECT_EQ(trail.points().size(), 5u);
}

// Sprites and trails switched off around it, in any order, leave every trail that stays on advancing once a
// frame, and none that went off.
TEST_F(TrailTest, TrailsAdvanceWhateverDrawablesLeaveAroundThem) {
    std::vector<Object*> sprites;
    for (int i = 0; i < 4; ++i) {
        sprites.push_back(&h.make("Sprite" + std::to_string(i)));
        sprites.back()->addComponent<Sprite>();
    }
    Object& other = h.make("Other");
    Trail& otherTrail = other.addComponent<Trail>();
    otherTrail.time = 10;
    otherTrail.minVertexDistance = 0;
    trail.time = 10;
    trail.minVertexDistance = 0;
    h.frames(1);
    sprites[0]->setActive(false);  // the last drawable fills its place
    bullet.setActive(false);
    sprites[3]->setActive(false);
    bullet.setActive(true);  // listed again, last
    sprites[1]->setActive(false);
    const std::size_t otherBefore = otherTrail.points().size();
    for (int i = 0; i < 3; ++i) {
        bullet.transform().translate({0, 1});
        other.transform().translate({1, 0});
        h.frames(1);
    }
    EXPECT_EQ(trail.points().size(), 3u);
    EXPECT_EQ(otherTrail.points().size(), otherBefore + 3);
    other.setActive(false);
    const std::size_t frozen = otherTrail.points().size();
    other.transform().translate({1, 0});
    h.frames(2);
    EXPECT_EQ(otherTrail.points().size(), frozen);
    EXPECT_EQ(trail.points().size(), 5u);  // a point a frame at no least distance, standing still too
}

}  // namespace
