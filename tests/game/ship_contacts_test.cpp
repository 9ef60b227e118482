// What touching things does to the ship: pickups, the hits by tag through the shield, enemy laser rays, its
// death, the last-ship branch, the respawn and the one invulnerability clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/ShipHealth.h"
#include "game/frontend/Ads/LifePlusAdsVantor.h"
#include "tests/game/combat_fixture.h"

namespace {

using State = game::Player_Script::Player_State;

// These tests give the ship contacts and read back its health, spare ships, colliders, shield and
// running routines. Most call the ship's trigger handlers by hand with an object spawned away from
// it, so one contact is judged without the physics; the double hit and the pickups place objects
// on the ship and run a real physics step instead. SetUp registers the templates that the tests
// later spawn by name. A lost ship stays hidden until its respawn, so tests that go on after a
// death call revive first.
class ShipContacts : public test::CombatTest {
protected:
    void SetUp() override {
        enterCombat();
        addTemplate("Shot", "EnemyShot",
                    R"({"component": "BulletEnemyHorizontal", "fields": {"damage": 12}})");
        addTemplate("Special", "EnemyShotSpecial",
                    R"({"component": "Enemy_Bullet_Special", "fields": {"damage": 20}})");
        addTemplate("Ring", "LaserCircle",
                    R"({"component": "LaserCircleEnemy", "fields": {"damageLaserCircle": 8}})");
        // Template name and tag are the same here, so one string in a case table picks both the
        // object to spawn and the tag the ship reacts to.
        for (const char* tag : {"Turret", "Turret_Tank", "Turret_2", "Enemy", "Snake", "SnakeBody",
                                "SnakeBody_7", "Orbit", "Meteor", "TileBg", "ShieldEnemy"})
            addTemplate(tag, tag);
    }
    void shieldOn(bool on) { ship().shield->setActive(on); }
    // An object of that template far from everything, touching the ship by hand.
    engine::Object& touching(const std::string& name) { return spawn(name, {50, 50, 0}); }
    int shipExplosions() {
        int n = 0;
        for (engine::Object* o : h.world().objects())
            if (o->name().str() == "ExplosionShip" && !o->destroyRequested()) ++n;
        return n;
    }
    // A dead ship back in play with full health and both spare ships.
    void revive() {
        game::OnOffPlayer::onOff->activeTimer = false;  // no second respawn on top of this one
        // Switching the timer off does not rewind it, so the full delay is put back as well.
        game::OnOffPlayer::onOff->time = game::OnOffPlayer::kRespawnDelay;
        manager().life = 2;
        manager().ActivePlayer();
        flyIn();
        // The fly-in takes about a second, far less than the 3.9 s of invulnerability after a
        // respawn, so the collider is switched on by hand.
        manager().ColliderOnPlayer();
        manager().X = false;
    }
};

TEST_F(ShipContacts, EachHitTakesItsShareThroughTheShield) {
    struct Case {
        const char* what;
        bool staying;               // a hit for every physics step inside, not once on entering
        float shieldOff, shieldUp;  // health lost with shieldValue 5; above 100 the ship is lost
        bool circleOff = false;     // a meteor whose circle collider is switched off
    };
    // Where the template sets the damage, the loss is damage minus shieldValue: Shot 12 - 5 = 7,
    // Special 20 - 5 = 15, Ring 8 - 5 = 3. The 100.5 is only a marker above 100 that selects the
    // "ship is lost" checks; the number itself is never compared. SnakeBody hurts but SnakeBody_7
    // does not, and Turret_2 is the one turret the raised shield stops.
    const std::vector<Case> cases{
        {"Shot", false, 7, 0},
        {"Special", false, 15, 0},
        {"Turret", false, 100.5f, 100.5f},
        {"Turret_Tank", false, 100.5f, 100.5f},
        {"Turret_2", false, 100.5f, 0},
        {"Enemy", false, 20, 0},
        {"Snake", false, 20, 0},
        {"SnakeBody", false, 20, 0},
        {"SnakeBody_7", false, 0, 0},
        {"Orbit", false, 0, 0},
        {"Meteor", false, 100.5f, 100.5f},
        {"Meteor", false, 0, 0, true},
        {"Ring", true, 3, 0},
        {"TileBg", true, 5, 0},
        {"ShieldEnemy", true, 95, 0},
    };
    for (const Case& c : cases) {
        for (bool up : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (up ? " shield up" : " shield off") +
                         (c.circleOff ? " circle off" : ""));
            // Only a case that lost the ship needs this. It also sets the spare ships back to 2,
            // which is why every loss is expected to leave 1.
            if (!shipShown()) revive();
            setHealth(100);
            ship().shieldValue = 5;
            shieldOn(up);
            engine::Object& o = touching(c.what);
            if (c.circleOff) colliderOf(o).setEnabled(false);
            // Just one handler is called, once, so a staying hazard is measured for a single
            // physics step.
            if (c.staying)
                ship().onTriggerStay(colliderOf(o));
            else
                ship().onTriggerEnter(colliderOf(o));
            float expected = up ? c.shieldUp : c.shieldOff;
            if (expected > 100) {
                EXPECT_EQ(manager().life, 1) << "the ship is lost";
                EXPECT_FALSE(shipShown());
            } else {
                EXPECT_FLOAT_EQ(100 - health(), expected);
                EXPECT_TRUE(shipShown());
            }
            // A meteor is used up by the contact whether the shield is up or not, but one with its
            // circle off must be left alone.
            if (std::string(c.what) == "Meteor") {
                EXPECT_EQ(o.destroyRequested(), !c.circleOff);
            }
            h.world().destroy(o);
            shieldOn(false);
        }
    }
}

TEST_F(ShipContacts, AShieldValueAboveTheHitNeverHeals) {
    ship().shieldValue = 30;
    for (const char* what : {"Shot", "Enemy", "TileBg"}) {
        SCOPED_TRACE(what);
        // Below full health a wrong gain would show: without a floor at zero, Shot would give 12 -
        // 30 = -18 and lift 80 to 98.
        setHealth(80);
        engine::Object& o = touching(what);
        // Both handlers run because Shot and Enemy hurt on entering while TileBg hurts on staying.
        ship().onTriggerEnter(colliderOf(o));
        ship().onTriggerStay(colliderOf(o));
        EXPECT_FLOAT_EQ(health(), 80);
    }
}

TEST_F(ShipContacts, AnEnemyLaserHurtsOnlyWithTheShieldDown) {
    ship().shieldValue = 1;
    auto& effects = pool().istanzePrefabHit_Laser_Player;
    struct Case {
        bool shieldUp;
        bool onTheShip;  // the ray's collider is the ship's own
        float lost;
        int effectsShown;
    };
    // The third case keeps two effects of a ray apart: on another object's collider it still shows
    // the hit effect but costs the ship nothing. A raised shield suppresses both.
    for (Case c : {Case{false, true, 1.5f, 1}, Case{true, true, 0, 0}, Case{false, false, 0, 1}}) {
        SCOPED_TRACE(std::string(c.shieldUp ? "shield up" : "shield off") +
                     (c.onTheShip ? " on the ship" : " elsewhere"));
        setHealth(100);
        shieldOn(c.shieldUp);
        // Effects from the case before may still be active, so only the difference is checked.
        int before = activeCount(effects);
        engine::Object& other = touching("Enemy");
        ship().LifeDecreasePlayer(rayOn(c.onTheShip ? shipCollider() : colliderOf(other), {0.3f, -2}));
        EXPECT_FLOAT_EQ(100 - health(), c.lost);
        EXPECT_EQ(activeCount(effects) - before, c.effectsShown);
        shieldOn(false);
    }
}

TEST_F(ShipContacts, TwoDeadlyHitsInOneStepCostOneShip) {
    setHealth(5);
    engine::Vec3 p = position();
    // Both bullets overlap the ship in the same step. The second must find it already dead, or a
    // second spare ship and a second explosion would follow.
    enemyBullet(p);
    enemyBullet(p);
    physicsStep();
    EXPECT_EQ(manager().life, 1);
    EXPECT_EQ(shipExplosions(), 1);
    EXPECT_FALSE(shipShown());
    EXPECT_FALSE(shipColliderOn());
    EXPECT_FALSE(ship().triggerSwitch);
    EXPECT_TRUE(game::OnOffPlayer::onOff->activeTimer);
}

TEST_F(ShipContacts, TheLastShipOffersTheExtraLifeOnlyWhileItIsAvailable) {
    for (bool offerLeft : {true, false}) {
        SCOPED_TRACE(offerLeft ? "offer available" : "offer used");
        revive();
        // Set after revive, which puts it at 2. The ship in play is not counted, so at 0 it can
        // still be lost, and the count must not go below zero.
        manager().life = 0;
        ship().lifePlus = offerLeft;
        ship().onTriggerEnter(colliderOf(touching("Turret")));
        EXPECT_FALSE(shipShown());
        EXPECT_EQ(manager().life, 0);
        EXPECT_FALSE(game::OnOffPlayer::onOff->activeTimer) << "no respawn without a spare ship";
        // Exactly one of the two routines may run: the extra life offer if it is left, otherwise
        // the game over.
        EXPECT_EQ(game::LifePlusAdsVantor::instance->isRoutineRunning("LifePlus"), offerLeft);
        EXPECT_EQ(manager().isRoutineRunning("GameOver"), !offerLeft);
        // Both are stopped so that the second pass does not find the offer routine started by the
        // first.
        game::LifePlusAdsVantor::instance->stopAllRoutines();
        manager().stopRoutine("GameOver");
    }
}

TEST_F(ShipContacts, ALostShipComesBackAfterThreeSecondsAndIsUntouchableFor3Point9More) {
    ship().onTriggerEnter(colliderOf(touching("Turret")));
    EXPECT_FALSE(shipShown());
    h.seconds(2.9);
    EXPECT_FALSE(shipShown());
    h.seconds(0.2);
    ASSERT_TRUE(shipShown());
    EXPECT_EQ(ship().playerState, State::IN_SCENE);
    EXPECT_FLOAT_EQ(health(), 100);
    // The invulnerability runs from the respawn at 3 s to 6.9 s. This check falls at 3.1 + 3.75 =
    // 6.85 s, just before the end, and the next at 7.05 s, just after it.
    h.seconds(3.75);
    EXPECT_FALSE(shipColliderOn());
    EXPECT_FALSE(ship().triggerSwitch);
    h.seconds(0.2);
    EXPECT_TRUE(shipColliderOn());
    EXPECT_TRUE(ship().triggerSwitch);
}

TEST_F(ShipContacts, ARespawnAndAResumeShareOneInvulnerabilityClock) {
    auto resume = [this] {
        manager().stateAnim = game::ManagerGeneraly::State_Anim::RESTART_BUTTON;
        // The manager acts on the new state during a frame, so one has to run before the clock
        // counts as restarted.
        h.frames(1);
    };
    // Resumed a second into the respawn's 3.9 s: the collider waits for the resume's 5 s.
    ship().onTriggerEnter(colliderOf(touching("Turret")));
    h.seconds(3.1);
    ASSERT_TRUE(shipShown());
    h.seconds(1);
    resume();
    // Counted from the death, the resume comes at about 4.1 s and its 5 s end at about 9.1 s. This
    // reaches 8.9 s, well past the respawn's own end at 6.9 s, and the next wait reaches 9.2 s.
    h.seconds(4.8);
    EXPECT_FALSE(shipColliderOn()) << "the respawn's clock alone would have switched it on";
    h.seconds(0.3);
    EXPECT_TRUE(shipColliderOn());

    // Resumed while the ship is dead: its collider stays off until the respawn's own 3.9 s are over.
    ship().onTriggerEnter(colliderOf(touching("Turret")));
    h.seconds(1);
    resume();
    bool onWhileAway = false;
    // The resume at 1 s would end its 5 s at 6 s, while the respawn at 3 s protects until 6.9 s.
    // Six seconds of frames reach just past 7 s, and checking each one catches even a brief early
    // switch-on.
    for (int i = 0; i < 60 * 6; ++i) {
        h.frames(1);
        if (shipColliderOn() && (!shipShown() || !ship().triggerSwitch)) onWhileAway = true;
    }
    EXPECT_FALSE(onWhileAway) << "the collider came on while the ship was dead or respawning";
    EXPECT_TRUE(shipColliderOn());
}

TEST_F(ShipContacts, TheShieldEndsWithTheShipAtADeathAndAtTheFlyOut) {
    auto shieldCollider = [this] { return ship().shield->getComponent<engine::Collider>(); };
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    for (const Case& c : {Case{"death", [this] { ship().onTriggerEnter(colliderOf(touching("Turret"))); }},
                          Case{"fly-out", [this] {
                                   // The fly-out is reproduced by hand: first the state, then the
                                   // ship's collider, then the reset that has to take the shield
                                   // down.
                                   ship().playerState = State::END_MISSION;
                                   manager().ColliderOffPlayer();
                                   manager().ResetPropertyPlayerOutScene();
                               }}}) {
        SCOPED_TRACE(c.name);
        revive();
        manager().ResetShield();
        h.frames(2);
        // Without a shield that is really up, the checks after the end would pass for nothing.
        ASSERT_TRUE(shieldCollider()->enabled());
        c.end();
        h.frames(1);
        EXPECT_FALSE(manager().isRoutineRunning("ImageShieldCoroutine"));
        EXPECT_FALSE(shieldCollider()->enabled());
        EXPECT_FALSE(ship().shield->activeSelf());
    }
}

TEST_F(ShipContacts, PickupsAreCollectedOnContact) {
    // Starting from zero makes the later totals the yield of one pickup each: 1 coin and 6
    // missiles.
    manager().coins = manager().missili = 0;
    engine::Object& coin = pool().GetObject_PowerUp_Coins();
    coin.transform().setPosition(position());
    coin.setActive(true);
    // The pack is destroyed in the step, so it is held by a Ref, which then tests false, where a
    // plain reference would dangle. The coin is only deactivated for reuse, so a plain reference
    // to it stays valid.
    engine::Ref<engine::Object> pack = &spawn("PowerUp_MissilePack", position());
    physicsStep();
    EXPECT_EQ(manager().coins, 1);
    EXPECT_FALSE(coin.activeSelf()) << "back in the coin pool";
    EXPECT_FALSE(coin.destroyRequested());
    EXPECT_EQ(manager().missili, 6);
    EXPECT_FALSE(pack) << "an instantiated pickup is destroyed";
}

}  // namespace
