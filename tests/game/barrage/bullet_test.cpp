// The barrage's bullet and wave bullet: headings, waiting and stopping, ageing, leaving the view, turning in
// circles, weaving, and holding one object back with Pause.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/handle.h"
#include "game/Barrage/Game2D.h"
#include "game/Barrage/WaveBulletComponent.h"
#include "tests/game/barrage/barrage_fixture.h"

namespace {

using game::BulletComponent;

// Flies single bullets frame by frame and checks their path, ageing, removal and sprite order
// against values worked out by hand. A moving frame shifts the bullet along its heading and uses
// up its life; waiting, stopping and pausing hold back different parts of that step, and the tests
// tell them apart by what still changes. Bullets are removed either when their life runs out or
// when they are off the view with their minimum life spent. Removal is observed through weak
// references, because the object itself is gone by then.
class Bullets : public test::BarrageTest {};

TEST_F(Bullets, AHeadingFliesAlongMinusSineCosine) {
    struct Case {
        float heading;
        engine::Vec2 direction;
    };
    const Case cases[] = {
        {0, {0, 1}}, {90, {-1, 0}}, {-90, {1, 0}}, {180, {0, -1}}, {30, {-0.5f, 0.8660254f}}};
    addBullet("Shot");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        engine::Object& o = spawn("Shot");
        bullet(o).Set(3, 0, 0, c.heading);
        h.frames(2);
        engine::Vec2 moved = o.transform().position().xy();
        // Two frames at 3 units a second cover 0.1 units, so heading 90 should end at (-0.1, 0).
        EXPECT_NEAR(moved.x, c.direction.x * 3 * 2 * kDt, 1e-5f);
        EXPECT_NEAR(moved.y, c.direction.y * 3 * 2 * kDt, 1e-5f);
        EXPECT_FLOAT_EQ(o.transform().rotation(), 0) << "Set leaves the sprite as it was";
        h.world().destroy(o);
    }
}

TEST_F(Bullets, ALifeOfExactlyZeroLastsUntilTheNextMovingFrame) {
    addBullet("Shot", R"("life": 0.016666668, "acceleration": 0)");
    engine::Object& o = spawn("Shot");
    // The life must equal the frame time to the last bit, or the subtraction would not land on
    // exactly 0 and the edge case would not be tested.
    ASSERT_EQ(bullet(o).life, kDt);
    engine::Ref<engine::Object> ref(o);
    h.frames(1);
    // A life of exactly 0 does not remove the bullet; it has to fall below 0, which takes one more
    // moving frame.
    ASSERT_EQ(bullet(o).life, 0.0f);
    bullet(o).Wait(0.1f);
    // Six frames are nominally the whole 0.1 s, yet a sliver of wait is still expected. The
    // seventh frame uses it up, moves the bullet and takes its life below zero.
    h.frames(6);
    ASSERT_TRUE(ref) << "a waiting bullet does not age";
    EXPECT_GT(bullet(o).WaitTime(), 0);
    h.frames(1);
    EXPECT_FALSE(ref) << "gone at the end of its next moving frame";
}

TEST_F(Bullets, AWaitingOrStoppedBulletNeverAgesNorLeavesTheView) {
    struct Case {
        const char* what;
        bool stopped;
    };
    addBullet("Shot", R"("life": 0.5, "minLife": 0.5)");
    for (const Case& c : {Case{"waiting", false}, Case{"stopped", true}}) {
        SCOPED_TRACE(c.what);
        // At x = 50 the bullet is far off the view, and 120 frames are 2 s, four times its life.
        // Either rule for removal would have taken it if waiting or stopped bullets were still
        // tested.
        engine::Object& o = spawn("Shot", {50, 0, 0});
        if (c.stopped)
            bullet(o).SetBulletActive(false);
        else
            bullet(o).Wait(1000);
        h.frames(120);
        ASSERT_TRUE(o.activeInHierarchy());
        EXPECT_FALSE(o.destroyRequested());
        EXPECT_EQ(bullet(o).life, 0.5f);
        EXPECT_EQ(bullet(o).minLife, 0.5f);
        EXPECT_EQ(o.transform().position().x, 50);
        EXPECT_EQ(component<engine::render::Sprite>(o).order, 32000 - 120) << "the sorting countdown goes on";
        h.world().destroy(o);
    }
}

TEST_F(Bullets, ASpriteOnlyTouchingTheViewIsOnScreen) {
    struct Case {
        const char* what;
        engine::Vec2 at;  // centre of a 1 x 1 sprite
        bool onScreen;
    };
    // The view's half size plus the sprite's half size gives 3.3125 and 5.5. Both are exact in
    // binary, so the touching cases test true equality and show that the limit itself counts as on
    // screen.
    const float x = kHalfWidth + 0.5f, y = kHalfHeight + 0.5f;
    const Case cases[] = {
        {"touching the left edge", {-x, 0}, true}, {"just beyond it", {-x - 0.01f, 0}, false},
        {"touching the right edge", {x, 1}, true}, {"just beyond it", {x + 0.01f, 1}, false},
        {"touching the top edge", {0, y}, true},   {"just above it", {0, y + 0.01f}, false},
        {"touching a corner", {-x, -y}, true},     {"in the middle", {0, 0}, true},
    };
    addTemplate("Box", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object& o = spawn("Box", engine::Vec3{c.at, 0});
        EXPECT_EQ(game::Game2D::CheckSpriteOnScreen(o), c.onScreen);
        h.world().destroy(o);
        h.frames(1);
    }
    EXPECT_FLOAT_EQ(game::Game2D::cameraBounds.extents.x, kHalfWidth);
    EXPECT_FLOAT_EQ(game::Game2D::cameraBounds.extents.y, kHalfHeight);
}

// Counts the frame steps it gets, to show what still runs after its bullet is removed.
class FrameCounter : public engine::Component {
public:
    // Static, so the count can still be read after the object is gone. It is shared by all
    // instances and must be set to 0 before a count begins.
    static inline int steps = 0;
    void frameStep(float) override { ++steps; }
};

TEST_F(Bullets, OnceItsMinimumLifeIsSpentABulletOffTheViewGoesAtOnceAndRunsNothingMore) {
    // The template names this class, so it has to be registered before the bullet is spawned.
    engine::registerClass<FrameCounter>("FrameCounter");
    addBullet("Shot", R"("minLife": 0.06, "speed": 0, "acceleration": 0)",
              R"({"component": "FrameCounter"})");
    engine::Object& o = spawn("Shot", {10, 0, 0});
    engine::Ref<engine::Object> ref(o);
    FrameCounter::steps = 0;
    // Three frames spend 0.05 s of the 0.06 s minimum life and the fourth reaches 0.067 s. With no
    // speed the bullet stays at x = 10, so it is the time alone that changes the outcome.
    h.frames(3);
    ASSERT_TRUE(ref) << "off the view but not yet free to leave";
    EXPECT_EQ(FrameCounter::steps, 3);
    h.frames(1);
    EXPECT_EQ(FrameCounter::steps, 3) << "the frame that removes it runs nothing more of it";
    EXPECT_FALSE(ref);

    // The same bullet inside the view outlives its minimum life: spending it merely permits
    // removal once the bullet is off screen.
    engine::Object& inView = spawn("Shot", {1, 0, 0});
    h.frames(10);
    EXPECT_TRUE(inView.activeInHierarchy());
    EXPECT_FALSE(inView.destroyRequested());
}

TEST_F(Bullets, TurningWithoutAccelerationFliesACircleOfRadiusSpeedOverOmega) {
    addBullet("Turner", R"("minLife": 100, "life": 100)");
    engine::Object& o = spawn("Turner");
    bullet(o).Set(3, 0, 90, 0);
    // Angular speed is in degrees a second, so it is converted first: 3 / 1.571 gives a radius of
    // about 1.91.
    const float radius = 3 / (90 * engine::kDegToRad);
    // Turning left from straight up; each frame flies a chord before it turns, so the chords' circle sits
    // half a chord up.
    const engine::Vec2 centre{-radius, 3 * kDt / 2};
    float farthest = 0, nearest = 1e9f;
    for (int i = 0; i < 240; ++i) {
        h.frames(1);
        float r = engine::distance(o.transform().position().xy(), centre);
        // Keeping both extremes proves that every sampled point lies on the circle; an average
        // could hide a spiral or an oval.
        farthest = std::max(farthest, r);
        nearest = std::min(nearest, r);
        // The 120th frame ends at 2 s, where 90 degrees a second make half a turn.
        if (i == 119) {
            EXPECT_NEAR(o.transform().rotation(), 180, 1e-2f) << "the sprite turns with the heading";
            EXPECT_NEAR(bullet(o).Angle(), 180, 1e-2f);
        }
    }
    EXPECT_NEAR(farthest, radius, 1e-3f);
    EXPECT_NEAR(nearest, radius, 1e-3f);
    EXPECT_NEAR(engine::distance(o.transform().position().xy(), {0, 0}), 0, 0.02f) << "round in 4 s";
}

TEST_F(Bullets, AWaveBulletSwingsAlongCosMinusSineOnceASecondAtCycleTwo) {
    struct Case {
        float heading;
        engine::Vec2 offsetDirection;  // (cos, -sin) of the heading
    };
    // At headings 180 and 90 the offset is square to the flight. At 45 it lies on the line of
    // flight itself, so there the bullet runs ahead and falls back instead of swinging sideways.
    const Case cases[] = {{180, {-1, 0}}, {90, {0, -1}}, {45, {0.70710677f, -0.70710677f}}};
    h.world().content().addTemplate("Wave", R"({"name": "Wave", "components": [
        {"component": "Sprite", "fields": {"sprite": "turret_grey"}},
        {"component": "WaveBulletComponent", "fields": {"acceleration": 0, "waveWidth": 0.5, "waveCycle": 2}}]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        const engine::Vec2 along = engine::upFromAngle(c.heading);
        engine::Object& w = spawn("Wave");
        bullet(w).Set(3, 0, 0, c.heading);
        int done = 0;
        // The k-th moving frame swings by the moving time before it: sin(pi * 2 * (k - 1) / 60).
        for (auto [k, swing] : {std::pair{1, 0.0f}, {16, 1.0f}, {31, 0.0f}, {46, -1.0f}, {61, 0.0f}}) {
            h.frames(k - done);
            done = k;
            // Subtracting the straight flight leaves the swing alone. It returns to 0 at frames 31
            // and 61, so the offset is placed afresh around the path and does not add up.
            const engine::Vec2 path = along * (3 * static_cast<float>(k) * kDt);
            const engine::Vec2 offset = w.transform().position().xy() - path;
            EXPECT_NEAR(offset.x, swing * 0.5f * c.offsetDirection.x, 1e-3f) << k;
            EXPECT_NEAR(offset.y, swing * 0.5f * c.offsetDirection.y, 1e-3f) << k;
        }
        h.world().destroy(w);
        h.frames(1);
    }
}

TEST_F(Bullets, PauseHoldsTheWholeFrameStepOfOneObject) {
    addBullet("Shot", R"("minLife": 0, "acceleration": 0)");
    // Off the view with a minimum life of 0, this bullet would be removed on its first frame if it
    // were not paused, which makes its survival the proof.
    engine::Object& held = spawn("Shot", {20, 0, 0});
    engine::Object& other = spawn("Shot", {0, 0, 0});
    bullet(held).Pause(true);
    h.frames(30);
    ASSERT_TRUE(held.activeInHierarchy()) << "the screen test is held too";
    EXPECT_EQ(held.transform().position().y, 0);
    EXPECT_EQ(bullet(held).life, 10);
    EXPECT_EQ(component<engine::render::Sprite>(held).order, 32000) << "and the sorting countdown";
    EXPECT_NEAR(other.transform().position().y, 3 * 30 * kDt, 1e-4f);
    bullet(held).Pause(false);
    engine::Ref<engine::Object> heldObject(held);
    h.frames(1);
    EXPECT_FALSE(heldObject) << "resumed where it stood, off the view with no minimum life left: destroyed";
}

}  // namespace
