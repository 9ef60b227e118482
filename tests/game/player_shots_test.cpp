// The ship's pooled bullet (its damage at each shot), the homing missile's choice and steering, and the coins
// the magnet pulls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "game/core/HomingMissile.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/PlayerShipShots_Script.h"
#include "game/core/PowerUp.h"
#include "tests/game/combat_fixture.h"

namespace {

// Every test begins in a running fight, entered by SetUp, and works on that fight's own pool,
// manager and ship. A switch a test changes there, such as activePower or effectMagnete, stays as
// it is until the test sets it again.
class PlayerShots : public test::CombatTest {
protected:
    void SetUp() override { enterCombat(); }

    // The world point of a viewport point.
    engine::Vec3 viewAt(float vx, float vy) { return engine::Vec3{view().viewportToWorld({vx, vy}), 0}; }
    // The missile comes from its template with rotation 0 and not from a pool, so any rotation
    // seen later is the work of its steering.
    engine::Object& launch(engine::Vec3 at) {
        engine::Object* m = h.world().instantiate(h.world().findTemplate("HomingMissile"), at, 0.0f);
        EXPECT_TRUE(m);
        return *m;
    }
    static game::HomingMissile& missile(engine::Object& o) { return *o.getComponent<game::HomingMissile>(); }
};

TEST_F(PlayerShots, ABulletsDamageIsWorkedOutAfreshAtEachShot) {
    // One copy of the pool reused shot after shot, the bonus power on for some of them.
    engine::Object& first = pool().GetObject_Bullet_Player();
    auto& shot = *first.getComponent<game::PlayerShipShots_Script>();
    // The plain damage is measured with the power off and must be above 0, or "twice the plain
    // damage" would prove nothing.
    manager().activePower = false;
    first.setActive(true);
    const float plain = shot.Damage();
    ASSERT_GT(plain, 0);
    first.setActive(false);

    // The order covers both repeats and both changes. Doubling a value left over from the shot
    // before would give 4 times plain in the second round, and a doubling that stuck would show in
    // the third.
    for (bool power : {true, true, false, false, true, false}) {
        SCOPED_TRACE(power ? "fired with the power" : "fired without it");
        manager().activePower = power;
        engine::Object& b = pool().GetObject_Bullet_Player();
        // shot belongs to the first copy, so the checks below mean something only if the pool
        // hands out that same copy.
        ASSERT_EQ(&b, &first);
        // No frame runs between the switching on and the check, so the damage has to be settled by
        // the time setActive returns.
        b.setActive(true);
        EXPECT_FLOAT_EQ(shot.Damage(), power ? 2 * plain : plain);
        manager().activePower = !power;  // the power ending or starting mid-flight changes nothing
        EXPECT_FLOAT_EQ(shot.Damage(), power ? 2 * plain : plain);
        b.setActive(false);
    }
}

TEST_F(PlayerShots, AMissileHomesOnlyOnAnEnemyHighInTheView) {
    struct Case {
        const char* what;
        float vx, vy;  // the only enemy's viewport point
        bool homes;
    };
    // The rows close in on the limits: the lowest height that counts lies between 0.59 and 0.8 of
    // the view, and the side margin ends between 1.04 and 1.5.
    const Case cases[] = {
        {"in the top of the view", 0.7f, 0.8f, true},  {"just off its side", 1.04f, 0.8f, true},
        {"at 60 % of its height", 0.5f, 0.59f, false}, {"in the lower part", 0.5f, 0.3f, false},
        {"far off its side", 1.5f, 0.8f, false},
    };
    addEnemy("Mark", "target", 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object& mark = spawn("Mark", viewAt(c.vx, c.vy));
        engine::Object& m = launch(viewAt(0.5f, 0.2f));
        h.frames(1);
        // One frame is enough for the choice of target. The turn needs longer to show, hence the
        // ten frames after it.
        EXPECT_EQ(missile(m).homingOn(), c.homes ? &mark : nullptr);
        h.frames(10);
        engine::Body& body = *m.getComponent<engine::Body>();
        if (c.homes) {
            // Both homing rows put the enemy to the right of the missile, at 0.7 and 1.04 against
            // 0.5, so one sign fits both.
            EXPECT_LT(m.transform().rotation(), 0) << "it turns right, toward the enemy";
            EXPECT_NEAR(body.velocity.length(), missile(m).speed, 1e-3f);
        } else {
            EXPECT_FLOAT_EQ(m.transform().rotation(), 0);
            EXPECT_NEAR(body.velocity.x, 0, 1e-5f);
            EXPECT_NEAR(body.velocity.y, missile(m).speed, 1e-5f);
        }
        // Both objects go before the next round, or its missile could pick this round's enemy.
        h.world().destroy(mark);
        h.world().destroy(m);
        h.frames(1);
    }
}

TEST_F(PlayerShots, AMissileWhoseTargetIsGoneStraightensAndFliesUp) {
    addEnemy("Mark", "target", 5);
    engine::Object& mark = spawn("Mark", viewAt(0.9f, 0.9f));
    engine::Object& m = launch(viewAt(0.2f, 0.2f));
    h.frames(12);
    // The missile must have turned by now, otherwise the return to 0 below would pass without any
    // straightening.
    ASSERT_NE(m.transform().rotation(), 0);
    h.world().destroy(mark);
    h.frames(2);
    EXPECT_FLOAT_EQ(m.transform().rotation(), 0);
    engine::Body& body = *m.getComponent<engine::Body>();
    EXPECT_NEAR(body.velocity.x, 0, 1e-5f);
    EXPECT_NEAR(body.velocity.y, missile(m).speed, 1e-5f);
    // A spin left on the body would turn the missile away again after its rotation is back at 0.
    EXPECT_FLOAT_EQ(body.angularVelocity, 0);

    // It leaves through the top and is gone.
    engine::Ref<engine::Object> ref(&m);
    h.seconds(3);
    EXPECT_FALSE(ref);
}

TEST_F(PlayerShots, TheMagnetPullsOnlyNearCoinsAndOnlyWhileTheShipCanBeTouched) {
    struct Case {
        const char* what;
        float distance;  // level with the ship
        bool magnet, colliderOn;
        bool pulled;
    };
    // Only the first row pulls. Each of the others changes one thing in it, and the second places
    // the reach between 3 and 4.2 units.
    const Case cases[] = {
        {"near, magnet on", 3, true, true, true},
        {"beyond reach", 4.2f, true, true, false},
        {"near, no magnet", 3, false, true, false},
        {"near, the ship untouchable", 3, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The magnet stays off until the coin is in place, so nothing pulls it during its burst.
        manager().effectMagnete = false;
        engine::Object& coin = pool().GetObject_PowerUp_Coins();
        coin.setActive(true);
        h.seconds(0.5);  // past the coin's random burst: it only falls now
        coin.transform().setPosition(position() + engine::Vec3{c.distance, 0, 0});
        manager().effectMagnete = c.magnet;
        shipCollider().setEnabled(c.colliderOn);
        h.seconds(0.2);
        // In 0.2 seconds a pull of 2.5 covers 0.5 units, so a gap of 3 falls to 2.5, under the
        // limit of 2.6. A fall starts level with the ship and can only widen the gap.
        float gap = (coin.transform().position().xy() - position().xy()).length();
        // Pulled, it closes in at 2.5 units a second at least; falling alone hardly changes the gap.
        if (c.pulled)
            EXPECT_LT(gap, c.distance - 0.4f);
        else
            EXPECT_GT(gap, c.distance - 0.05f);
        coin.setActive(false);
    }
    shipCollider().setEnabled(true);
}

TEST_F(PlayerShots, APulledCoinKeepsItsAccelerationWhenReusedAndFallsWhenTheShipIsGone) {
    manager().effectMagnete = true;
    engine::Object& coin = pool().GetObject_PowerUp_Coins();
    coin.transform().setPosition(position() + engine::Vec3{0, 3.5f, 0});
    coin.setActive(true);
    h.seconds(0.3);
    auto& pickup = *coin.getComponent<game::PowerUp>();
    float pulled = pickup.acceleratorValue();
    EXPECT_GT(pulled, game::PowerUp::kAcceleratorStart);
    coin.setActive(false);

    engine::Object& again = pool().GetObject_PowerUp_Coins();
    ASSERT_EQ(&again, &coin);
    // With the ship hidden nothing pulls: the coin drifts down slowly.
    manager().player->setActive(false);
    again.transform().setPosition(engine::Vec3{1, 2, 0});
    again.setActive(true);
    h.seconds(0.1);  // the burst's one push is spent
    // The value reached in the first use must not drop back to kAcceleratorStart when the pool
    // hands the coin out again.
    EXPECT_GE(pickup.acceleratorValue(), pulled);
    engine::Body& body = *again.getComponent<engine::Body>();
    EXPECT_FLOAT_EQ(body.velocity.x, 0);
    EXPECT_LT(body.velocity.y, 0);
    EXPECT_GT(body.velocity.y, -game::PowerUp::kMagnetSpeed * 0.1f) << "speedCoins x step, downward";
    manager().player->setActive(true);
}

}  // namespace
