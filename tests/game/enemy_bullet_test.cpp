// The enemies' ordinary bullet (straight, aimed, leaving the view, touching the ship, reused from its pool)
// and the two removal helpers beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/enemies/BulletEnemyHorizontal.h"
#include "game/enemies/DestroyOffSet.h"
#include "tests/game/combat_fixture.h"

namespace {

using game::BulletEnemyHorizontal;

// Contacts are made by calling onTriggerEnter with a chosen collider, so the tests depend on no
// real collision. A pooled bullet ends switched off and a loose one destroyed, and the checks tell
// the two apart.
class EnemyBullets : public test::CombatTest {
protected:
    void SetUp() override { enterCombat(); }

    // A pooled bullet handed out and switched on at a spot clear of the ship.
    engine::Object& pooled(engine::Vec3 at = {1.5f, 1, 0}, float rotation = 0) {
        // The copy is placed and turned before it is switched on, so it starts its flight from the
        // right spot.
        engine::Object& b = game::PoolObjectBulletEnemy::instance->GetObject_Enemy_BulletEnemy_1();
        b.transform().setPosition(at);
        b.transform().setRotation(rotation);
        b.setActive(true);
        return b;
    }
    static BulletEnemyHorizontal& script(engine::Object& o) {
        return *o.getComponent<BulletEnemyHorizontal>();
    }
    // Physics time that passes while `frames` run.
    double flown(int frames) {
        // Bullets move in physics steps, which need not match the frames one for one, so distances
        // are worked out from this time and not from the number of frames.
        double t = h.time().fixedTime();
        h.frames(frames);
        return h.time().fixedTime() - t;
    }
};

TEST_F(EnemyBullets, StraightBulletsFlyAlongTheirUpAxisAndAimedOnesAlongTheirDirection) {
    struct Case {
        const char* what;
        float rotation;  // degrees
        bool straight;
        float speed;
        engine::Vec2 aim;      // given to SetDirection unless straight
        engine::Vec2 heading;  // expected unit direction of flight (zero: it stays)
    };
    // With no turn the up axis is (0, 1), so a speed of -8 flies down; a quarter turn makes the
    // axis (-1, 0). An aim of (3, -4) has length 5 and becomes (0.6, -0.8), so its length does not
    // change the speed. An aim of zero or nearly zero length gives no direction, and the bullet
    // stays.
    const Case cases[] = {
        {"straight down its up axis at -8", 0, true, -8, {}, {0, -1}},
        {"straight, turned a quarter", 90, true, 4, {}, {-1, 0}},
        {"aimed", 0, false, 5, {3, -4}, {0.6f, -0.8f}},
        {"aimed, turned: the aim alone counts", 90, false, 5, {0, -2}, {0, -1}},
        {"aimed at its own spot", 0, false, 5, {0, 0}, {0, 0}},
        {"aimed at almost nothing", 0, false, 5, {1e-6f, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object& o = pooled({1.5f, 1, 0}, c.rotation);
        BulletEnemyHorizontal& b = script(o);
        b.canVertical = c.straight;
        b.speedBullet = c.speed;
        if (c.straight) {
            // Switching the bullet off and on by hand keeps the fields just set, unlike asking the
            // pool for it again, which puts the template's values back.
            o.setActive(false);  // a volley sets these before switching the bullet on
            o.setActive(true);
        } else {
            b.SetDirection(c.aim);
        }
        engine::Vec3 from = o.transform().position();
        double t = flown(12);
        engine::Vec2 moved = o.transform().position().xy() - from.xy();
        // The heading already holds the sign, so only the size of the speed counts: -8 with
        // heading (0, -1) moves 8 units a second downwards.
        engine::Vec2 expected = c.heading * (std::abs(c.speed) * static_cast<float>(t));
        EXPECT_NEAR(moved.x, expected.x, 1e-3f);
        EXPECT_NEAR(moved.y, expected.y, 1e-3f);
        EXPECT_FLOAT_EQ(o.transform().position().z, 0);
        // Frees the copy for the next case.
        o.setActive(false);
    }
}

TEST_F(EnemyBullets, ABulletOnTheEdgeOfTheViewStaysAndOneBeyondItGoesBackToItsPool) {
    struct Case {
        const char* what;
        engine::Vec2 at;
        bool stays;
    };
    engine::Vec2 lo{left(), bottom()}, hi{right(), top()};
    // The edge itself still counts as in view, while 0.01 past it is outside.
    const Case cases[] = {
        {"on the right edge", {hi.x, 1}, true},
        {"just beyond it", {hi.x + 0.01f, 1}, false},
        {"on the top edge", {1, hi.y}, true},
        {"just above it", {1, hi.y + 0.01f}, false},
        {"on the left edge", {lo.x, 1}, true},
        {"just left of it", {lo.x - 0.01f, 1}, false},
        {"just below the view", {1, lo.y - 0.01f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object& o = pooled(engine::Vec3{c.at, 0});  // no aim: it stays where it is put
        h.frames(2);
        EXPECT_EQ(o.activeSelf(), c.stays);
        EXPECT_FALSE(o.destroyRequested()) << "a pooled bullet is never destroyed";
        o.setActive(false);
    }
}

TEST_F(EnemyBullets, ABulletMadeFromItsTemplateIsDestroyedWhereAPooledOneWouldSwitchOff) {
    addTemplate("Wall", "Default", "", "Default");
    for (bool leaving : {true, false}) {
        SCOPED_TRACE(leaving ? "leaving the view" : "touching the ship");
        // At the template's speed of 5, one frame moves the bullet about 0.08, still inside the
        // 0.3 left before the edge; twelve more frames add about one unit and take it out.
        engine::Vec3 at = leaving ? engine::Vec3{right() - 0.3f, 1, 0} : engine::Vec3{1.5f, 1, 0};
        // Made straight from the template, past the pool, so there is no pool for it to go back
        // to.
        engine::Object* made = h.world().instantiate(h.world().findTemplate("BulletEnemy_1"), at, 0.0f);
        ASSERT_TRUE(made);
        if (leaving) script(*made).SetDirection({1, 0});
        engine::Ref<engine::Object> ref(made);
        h.frames(1);
        ASSERT_TRUE(ref) << "it stays while in view";
        if (!leaving) script(*made).onTriggerEnter(shipCollider());
        h.frames(leaving ? 12 : 2);
        EXPECT_FALSE(ref);
    }
}

TEST_F(EnemyBullets, TouchingTheShipLeavesAHitEffectAndOtherContactsAreIgnored) {
    addTemplate("Rock", "Enemy");
    // Far from both ship and bullet, so the only contact is the one made by hand below.
    engine::Object& rock = spawn("Rock", {40, 40, 0});
    engine::Object& o = pooled();
    // The effects already on are counted first, so the checks see only what each contact adds:
    // nothing for the rock, exactly one for the ship.
    int hits = activeCount(pool().istanzePrefabHit_Player);
    script(o).onTriggerEnter(colliderOf(rock));
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(activeCount(pool().istanzePrefabHit_Player), hits);

    script(o).onTriggerEnter(shipCollider());
    EXPECT_FALSE(o.activeSelf());
    ASSERT_EQ(activeCount(pool().istanzePrefabHit_Player), hits + 1);
}

TEST_F(EnemyBullets, APooledBulletFliesAsItsTemplateSaysWhenHandedOutAgain) {
    engine::Object& first = pooled();
    BulletEnemyHorizontal& b = script(first);
    // Changes each setting that a volley may leave behind, with the damage noted first to compare
    // it afterwards.
    float damage = b.DamageEnemyBullet();
    b.canVertical = true;
    b.isNotBoost = true;
    b.speedBullet = -8;
    b.SetDirection({1, 0});
    first.setActive(false);

    engine::Object& again = pooled();
    // The rest relies on this: b still points at the script of the first copy, so its fields mean
    // something only if the same copy came back.
    ASSERT_EQ(&again, &first) << "the pool hands the same copy out again";
    EXPECT_FALSE(b.canVertical);
    EXPECT_FALSE(b.isNotBoost);
    // The template's speed, in place of the -8 set above.
    EXPECT_FLOAT_EQ(b.speedBullet, 5);
    EXPECT_FLOAT_EQ(b.direction().x, 0);
    EXPECT_FLOAT_EQ(b.direction().y, 0);
    EXPECT_FLOAT_EQ(b.DamageEnemyBullet(), damage);
    engine::Vec3 at = again.transform().position();
    h.frames(6);
    EXPECT_FLOAT_EQ(again.transform().position().x, at.x) << "no aim left over from its last use";
}

TEST_F(EnemyBullets, TimedRemovalAndTheRemovalArea) {
    addTemplate("Timed", "Default", R"({"component": "DestroyAtTime", "fields": {"timeDestroy": 0.5}})",
                "Default");
    addTemplate("Sink", "Default", R"({"component": "DestroyOffSet"})", "Default");
    addTemplate("Anything", "Meteor");

    engine::Ref<engine::Object> timed(&spawn("Timed", {30, 30, 0}));
    h.seconds(0.4);
    // Removal is requested first and the object goes later, so both states count as removed: a
    // reference that no longer holds and an object already asked to go.
    EXPECT_TRUE(timed && !timed->destroyRequested());
    h.seconds(0.2);
    EXPECT_FALSE(timed && !timed->destroyRequested());

    engine::Object& sink = spawn("Sink", {30, 30, 0});
    engine::Object& thing = spawn("Anything", {60, 60, 0});
    engine::Object& bullet = pooled();
    h.frames(1);
    engine::Object& beam = *ship().laser;
    // The beam has to be on first, or the check that it stays on could not hold.
    ship().LaserShot(true);
    // Hands the four to the removal area one after another. No frame runs before the checks, so a
    // removed object still exists and shows only its request.
    for (engine::Object* o : {&thing, &bullet, manager().player.get(), &beam})
        sink.getComponent<game::DestroyOffSet>()->onTriggerEnter(*o->getComponent<engine::Collider>());
    EXPECT_TRUE(thing.destroyRequested()) << "whatever its tag";
    EXPECT_FALSE(bullet.activeSelf()) << "a pooled bullet goes back to its pool";
    EXPECT_FALSE(manager().player->destroyRequested()) << "the ship flies through";
    EXPECT_TRUE(beam.activeSelf() && !beam.destroyRequested()) << "and so does its beam";
}

}  // namespace
