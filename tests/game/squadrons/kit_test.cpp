// The squadron kit: the ship gate, chance rolls that draw nothing without a ship, the facing angle, pooled
// flashes and bullets put out straight or aimed, and the removal below the view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/enemies/BulletEnemyHorizontal.h"
#include "game/squadrons/SquadronKit.h"
#include "tests/game/enemy_stage_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
namespace squadron = game::squadron;

class SquadronKit : public test::EnemyStage {};

TEST_F(SquadronKit, TheShipCanBeAttackedOnlyWhenFoundWithItsColliderOn) {
    // found and attackable are kept apart: a ship with its collider off is still found, but may
    // not be attacked.
    struct Case {
        const char* what;
        bool shipOn, colliderOn, found, attackable;
    } cases[] = {{"flying", true, true, true, true},
                 {"respawning: collider off", true, false, true, false},
                 {"switched off", false, true, false, false}};
    engine::Object& s = ship();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both switches are set in each row, so no row depends on the one before.
        s.setActive(c.shipOn);
        s.getComponent<engine::Collider>()->setEnabled(c.colliderOn);
        engine::Object* found = squadron::findShip(h.world());
        EXPECT_EQ(found != nullptr, c.found);
        EXPECT_EQ(squadron::canAttack(found), c.attackable);
    }
    EXPECT_FALSE(squadron::canAttack(nullptr));
    engine::Object& bare = h.make("Bare");  // a "ship" without any collider
    EXPECT_FALSE(squadron::canAttack(&bare));
}

TEST_F(SquadronKit, RollsSucceedBelowThePercentageAndDrawNothingWithoutAShip) {
    int hits0 = 0, hits100 = 0, hits50 = 0;
    for (int i = 0; i < 2000; ++i) {
        hits0 += squadron::roll(0);
        hits100 += squadron::roll(100);
        hits50 += squadron::roll(50);
    }
    EXPECT_EQ(hits0, 0);
    EXPECT_EQ(hits100, 2000);
    // Chance alone spreads 2000 even rolls by about 22 around 1000, so a miss by 100 would be far
    // outside the usual scatter.
    EXPECT_NEAR(hits50, 1000, 100);

    // A gate that cannot open leaves the random sequence as it was.
    engine::random().reseed(9);
    // The first value after seed 9 is noted and the generator is put back. Had the blocked rolls
    // drawn anything, the value read after them would be a later one.
    float expected = engine::random().value();
    engine::random().reseed(9);
    ship().getComponent<engine::Collider>()->setEnabled(false);
    // At 100 the roll itself would succeed, so false can only come from the gate: here through the
    // collider, then through the null ship.
    EXPECT_FALSE(squadron::attackRoll(&ship(), 100));
    EXPECT_FALSE(squadron::attackRoll(nullptr, 100));
    EXPECT_EQ(engine::random().value(), expected);
    ship().getComponent<engine::Collider>()->setEnabled(true);
    EXPECT_TRUE(squadron::attackRoll(&ship(), 100));
    EXPECT_FALSE(squadron::attackRoll(&ship(), 0));
}

TEST_F(SquadronKit, TheFacingTurnsTheDownAxisTowardTheTarget) {
    // The angle is measured from straight down, turning by way of the right: (1, −1) gives 45 and
    // level right 90. An offset too short to have a direction gives 90, as (4e-6, −4e-6) shows,
    // whose slope alone would say 45.
    struct Case {
        const char* what;
        Vec3 toward;
        float angle;
    } cases[] = {{"straight below", {0, -3, 0}, 0},      {"level to the right", {2, 0, 0}, 90},
                 {"level to the left", {-2, 0, 0}, 270}, {"straight above", {0, 1, 0}, 180},
                 {"on top of it", {0, 0, 0}, 90},        {"too close to tell", {4e-6f, -4e-6f, 0}, 90},
                 {"below and right", {1, -1, 0}, 45}};
    engine::Object& enemy = h.make("Enemy");
    engine::Object& target = h.make("Target");
    enemy.transform().setPosition(Vec3{1, 1, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Angles are brought into the range from 0 to 360 first, so that −90 and 270 count as the
        // same.
        EXPECT_NEAR(std::fmod(squadron::facingAngle(c.toward) + 360, 360), c.angle, 1e-3);
        // The enemy stands at (1, 1) and not at the origin, so a facing worked out from the
        // target's position alone would fail.
        target.transform().setPosition(Vec3{1, 1, 0} + c.toward);
        squadron::faceToward(enemy.transform(), target);
        if (c.toward.length() > 1e-4f) {  // the down axis now points at the target
            Vec2 down = -enemy.transform().up();
            Vec2 want = c.toward.xy().normalized();
            EXPECT_NEAR(down.x, want.x, 1e-4);
            EXPECT_NEAR(down.y, want.y, 1e-4);
        }
    }
}

TEST_F(SquadronKit, FlashesAndBulletsArePutOutStraightOrAimed) {
    engine::Object& muzzle = h.make("Muzzle");
    muzzle.transform().setPosition(Vec3{1, 2, 0});
    // The turn tells the placements apart: the flash has to come out unturned, the straight bullet
    // turned by 150 like its muzzle.
    muzzle.transform().setRotation(150);

    engine::Object* flash = squadron::muzzleFlash(muzzle, {1.4f, 1.4f, 1});
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->name().str(), "MuzzleEnemyRed");
    EXPECT_TRUE(flash->activeInHierarchy());
    EXPECT_EQ(flash->transform().position(), (Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(flash->transform().rotation(), 0);
    EXPECT_EQ(flash->transform().localScale(), (Vec3{1.4f, 1.4f, 1}));

    game::Placement at = game::Placement::at(muzzle);
    at.scale = Vec3{0.6f, 0.6f, 0.6f};
    at.velocity = Vec2{0, -1};
    engine::Object* straight =
        squadron::fireAlong(&game::PoolObjectBulletEnemy::GetObject_Enemy_Bullet_Mini_Boss_1, at, {0, -2});
    ASSERT_NE(straight, nullptr);
    EXPECT_FLOAT_EQ(straight->transform().rotation(), 150);
    EXPECT_EQ(straight->getComponent<engine::Body>()->velocity, (Vec2{0, -1}));
    // The direction passed in was (0, −2) and comes out with length 1.
    EXPECT_EQ(straight->getComponent<game::BulletEnemyHorizontal>()->direction(), (Vec2{0, -1}));

    // Aimed from where the bullet stands, at the ship as it is now.
    engine::Object* aimed = squadron::fireAt(&game::PoolObjectBulletEnemy::GetObject_Enemy_BossBullet_1,
                                             game::Placement::unturnedAt(muzzle), {4, -2});
    ASSERT_NE(aimed, nullptr);
    // From the muzzle at (1, 2) to (4, −2) is (3, −4), of length 5, hence (0.6, −0.8).
    Vec2 d = aimed->getComponent<game::BulletEnemyHorizontal>()->direction();
    EXPECT_NEAR(d.x, 0.6f, 1e-5);
    EXPECT_NEAR(d.y, -0.8f, 1e-5);
    EXPECT_EQ(aimed->getComponent<engine::Body>()->velocity, (Vec2{}));  // no velocity asked for

    // Without the pools nothing comes out.
    h.world().destroy(*h.world().find("PoolObject"));
    h.world().destroy(*h.world().find("PoolObjectBulletEnemy"));
    // The frame lets both removals take effect before the calls below. A caller of either function
    // has to be ready for null.
    h.frames(1);
    EXPECT_EQ(squadron::muzzleFlash(muzzle, {1, 1, 1}), nullptr);
    EXPECT_EQ(squadron::fireAt(&game::PoolObjectBulletEnemy::GetObject_Enemy_BossBullet_1,
                               game::Placement::at(muzzle), {0, 0}),
              nullptr);
}

TEST_F(SquadronKit, AnEnemyGoesHalfASecondAfterFallingPastTheMarginBelowTheView) {
    // Viewport (0, 0) is the lower left corner, so its y is the bottom edge of the view.
    float bottom = engine::render::mainView(h.world()).viewportToWorld({0, 0}).y;
    // The margin is a strict limit: with a margin of 2, an enemy exactly 2 below stays and one
    // 2.01 below goes. A negative value of below stands above the edge.
    struct Case {
        const char* what;
        float margin, below;  // how far under the bottom edge it is held
        bool goes;
    } cases[] = {{"on the margin", 2, 2, false},
                 {"just past it", 2, 2.01f, true},
                 {"past a margin of 1", 1, 1.5f, true},
                 {"above the bottom", 3, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object& e = h.make("Faller");
        auto& body = e.addComponent<engine::Body>();
        e.transform().setPosition(Vec3{0, bottom - c.below, 0});
        engine::Ref<engine::Object> ref = &e;
        int frames = 0;
        // Sixty frames are a second, twice the delay, so a row that should stay is watched for
        // long enough.
        while (ref && frames < 60) {
            // Once its destruction has been requested, the enemy is not handed in again.
            if (!e.destroyRequested()) squadron::removeBelowView(body, c.margin);
            h.frames(1);
            ++frames;
        }
        if (c.goes) {
            EXPECT_FALSE(ref);
            // The time is counted in whole frames, so two and a half of them are allowed either
            // way.
            EXPECT_NEAR(frames / 60.0, squadron::kRemovalDelay, 2.5 / 60);
        } else {
            EXPECT_TRUE(ref);
            h.world().destroy(e);
            h.frames(1);
        }
    }
}

TEST_F(SquadronKit, APooledEnemyBelowTheViewGoesBackToItsPool) {
    float bottom = engine::render::mainView(h.world()).viewportToWorld({0, 0}).y;
    game::Placement at;
    // 1.5 below the edge is past the margin of 1 used in the loop.
    at.position = Vec3{0, bottom - 1.5f, 0};
    engine::Object* b =
        squadron::fireAlong(&game::PoolObjectBulletEnemy::GetObject_Enemy_BossBullet_1, at, {});
    ASSERT_NE(b, nullptr);
    auto& bullet = *b->getComponent<game::BulletEnemyHorizontal>();
    bullet.setEnabled(false);  // its own view check would switch it off at once
    // Forty frames are about 0.67 s, longer than the half second of delay.
    for (int f = 0; f < 40; ++f) {
        squadron::removeBelowView(bullet, 1);
        h.frames(1);
    }
    // A pooled object is switched off and not destroyed, so the pool can hand it out again.
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(b->destroyRequested());
}

TEST_F(SquadronKit, ListsOfObjectsAreCheckedForEmptinessAndUnsetEntries) {
    engine::Ref<engine::Object> set = &h.make("Gun");
    struct Case {
        const char* what;
        std::vector<engine::Ref<engine::Object>> list;
        // This permits an empty list and nothing more: in the last row it is true, and the unset
        // entry is still reported.
        bool mayBeEmpty;
        const char* problem;  // empty: sound
    } cases[] = {{"one gun", {set}, false, ""},
                 {"no gun", {}, false, "gun needs at least one object"},
                 {"no muzzle point, allowed", {}, true, ""},
                 {"an unset entry", {set, {}}, true, "gun has an unset entry"}};
    // The problem text starts with the name passed in, here gun, so it tells which list is meant.
    for (const Case& c : cases)
        EXPECT_EQ(squadron::checkObjects(c.list, "gun", c.mayBeEmpty), c.problem) << c.what;
}

}  // namespace
