// The ship's laser on the ground installations, the side-wall blocks and the snake's special bullet: the
// damage tables by laser, the hit tag, and deaths paid once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/bosses/EnemyTanks/EnemyTanksTurret.h"
#include "game/bosses/Snake/Enemy_Bullet_Special.h"
#include "game/bosses/Towers_03_Manager.h"
#include "game/bosses/TurretAttack.h"
#include "game/enemies/LaserDamage.h"
#include "game/scenery/Tile_Obj_3_Service.h"
#include "tests/game/combat_fixture.h"

namespace {

// Fixture that calls the laser handlers directly with hand-made hits, so each call is one frame's
// worth of damage and no beam or wait takes part. Health is set low, 10 for the installations and
// 1 for the block, so deaths come within a few calls.
class LaserHandlers : public test::CombatTest {
protected:
    void SetUp() override {
        enterCombat();
        addTemplate("Turret", "Turret", R"({"component": "TurretAttack", "fields": {"health": 10}})");
        addTemplate("Tank", "Turret_Tank", R"({"component": "EnemyTanksTurret", "fields": {"health": 10}})");
        addTemplate("Tower", "Turret_2", R"({"component": "Towers_03_Manager", "fields": {"health": 10}})");
        addTemplate("Block", "TileBg", R"({"component": "Tile_Obj_3_Service", "fields": {"life": 1}})",
                    "Default");
        addTemplate("Special", "EnemyShotSpecial", R"({"component": "Enemy_Bullet_Special"})");
        // Starts with 50, more than the hits in these tests can take from it, so its own death
        // never adds to a score.
        addEnemy("Linked", "target", 50);
    }
    // The damage tables look at the name of the ship's laser object and at activePower, so
    // renaming the object is enough to change lasers without a pickup.
    void laser(const char* name, bool powered) {
        ship().laser->setName(name);
        manager().activePower = powered;
    }
};

TEST_F(LaserHandlers, TheTablesGoByTheLaserInUseAndThePower) {
    using game::LaserTable;
    struct Case {
        const char* laser;
        // Each pair is damage per frame, without power first and with it second; `powered` is the
        // index.
        float enemy[2], turret[2], tank[2];
    };
    // The last case has a name that no table knows: it must give 0 with and without power, not the
    // value of some other laser.
    for (const Case& c : {Case{"LaserPlayerBlue_1", {0.6f, 1.0f}, {0.4f, 0.6f}, {0.2f, 0.4f}},
                          Case{"LaserPlayerGreen", {1.2f, 1.6f}, {0.7f, 1.1f}, {0.5f, 0.9f}},
                          Case{"LaserPlayerRed_4", {2.0f, 2.4f}, {1.2f, 1.7f}, {1.0f, 1.5f}},
                          Case{"LaserPlayerYellow", {3.0f, 3.4f}, {1.7f, 2.2f}, {1.5f, 2.0f}},
                          Case{"Laser", {0, 0}, {0, 0}, {0, 0}}}) {
        for (int powered : {0, 1}) {
            SCOPED_TRACE(std::string(c.laser) + (powered ? " powered" : ""));
            laser(c.laser, powered);
            EXPECT_FLOAT_EQ(game::shipLaserDamage(LaserTable::Enemy), c.enemy[powered]);
            EXPECT_FLOAT_EQ(game::shipLaserDamage(LaserTable::Turret), c.turret[powered]);
            EXPECT_FLOAT_EQ(game::shipLaserDamage(LaserTable::Tank), c.tank[powered]);
        }
    }
}

TEST_F(LaserHandlers, InstallationsTakeTheirTableOnTheirOwnTagAndDieOnce) {
    // The three classes name their handlers differently and are reached through different
    // component types, so each case brings its own calls. `link` is null for the tank, which has
    // no linked enemy here.
    struct Case {
        const char* name;
        std::function<void(engine::Object&, const engine::RayHit&)> hit;
        std::function<float(engine::Object&)> health;
        std::function<void(engine::Object&, game::EnemyController*)> link;
        float perFrame;  // LaserPlayerBlue_1
    };
    const std::vector<Case> cases{
        {"Turret",
         [](engine::Object& o, const engine::RayHit& r) {
             o.getComponent<game::TurretAttack>()->TurretLaser(r);
         },
         [](engine::Object& o) { return o.getComponent<game::TurretAttack>()->health; },
         [](engine::Object& o, game::EnemyController* e) {
             o.getComponent<game::TurretAttack>()->_ecTurret = e;
         },
         0.4f},
        {"Tank",
         [](engine::Object& o, const engine::RayHit& r) {
             o.getComponent<game::EnemyTanksTurret>()->TurretLaser(r);
         },
         [](engine::Object& o) { return o.getComponent<game::EnemyTanksTurret>()->health; }, nullptr, 0.2f},
        {"Tower",
         [](engine::Object& o, const engine::RayHit& r) {
             o.getComponent<game::Towers_03_Manager>()->Turret_2_Laser(r);
         },
         [](engine::Object& o) { return o.getComponent<game::Towers_03_Manager>()->health; },
         [](engine::Object& o, game::EnemyController* e) {
             o.getComponent<game::Towers_03_Manager>()->_ecTurret = e;
         },
         0.4f},
    };
    laser("LaserPlayerBlue_1", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Object& o = spawn(c.name);
        engine::Object* part = &o;
        // The tower takes the damage itself, but its death removes the child in
        // destroyChildTurret. `part` is the object that must go: that child here, the installation
        // itself otherwise.
        if (std::string(c.name) == "Tower") {
            part = &h.make("TurretPart", &o);
            o.getComponent<game::Towers_03_Manager>()->destroyChildTurret = part;
        }
        game::EnemyController& linked = enemy("Linked", {50, 50, 0});
        if (c.link) c.link(o, &linked);
        // A collider with a different tag, for a hit that the handler must refuse.
        engine::Object& stranger = spawn("Special", {50, 50, 0});

        // The two refused hits come first, while health is still at its full 10, so even a small
        // loss would show.
        c.hit(o, rayOn(colliderOf(stranger), {0, 2}));
        EXPECT_FLOAT_EQ(c.health(o), 10) << "a ray on another tag hurts nothing";
        // The view's top edge already counts as outside. The same hit at y = 2 does damage.
        c.hit(o, rayOn(colliderOf(o), {0, top()}));
        EXPECT_FLOAT_EQ(c.health(o), 10) << "at the top edge";
        c.hit(o, rayOn(colliderOf(o), {0, 2}));
        EXPECT_NEAR(c.health(o), 10 - c.perFrame, 1e-4f);
        // The linked enemy loses the same amount, 50 - 0.4 = 49.6, and stays at 50 for the tank.
        EXPECT_NEAR(linked.life, c.link ? 50 - c.perFrame : 50, 1e-4f);

        int score = manager().score;
        // At 0.4 a call 10 health is gone after about 25 calls, at 0.2 after about 50. The rest
        // hit something already dead, and 250 must still be paid once.
        for (int i = 0; i < 100; ++i)
            c.hit(o, rayOn(colliderOf(o), {0, 2}));
        EXPECT_EQ(manager().score - score, 250);
        EXPECT_TRUE(part->destroyRequested());
        if (part != &o) {
            EXPECT_FALSE(o.destroyRequested()) << "the tower itself stays";
        }
        // Lets the destruction take effect before the next case spawns its objects.
        h.frames(1);
    }
}

TEST_F(LaserHandlers, ABlockBurstsOnTheFrameAfterItsLifeRunsOut) {
    laser("LaserPlayerBlue_1", false);  // 0.4 a frame
    engine::Object& block = spawn("Block");
    auto& service = *block.getComponent<game::Tile_Obj_3_Service>();
    int score = manager().score;
    // The third call takes life to -0.2 and the block still stands. The fourth finds life already
    // used up and bursts it, so the last damage and the burst never share a call.
    for (float left : {0.6f, 0.2f, -0.2f}) {
        service.EffectLaser(rayOn(colliderOf(block), {0, 9}));  // even above the view
        EXPECT_NEAR(service.life, left, 1e-4f);
        EXPECT_FALSE(block.destroyRequested());
    }
    service.EffectLaser(rayOn(colliderOf(block), {0, 2}));
    // A second hit in the same frame, on a block already marked for destruction, must not pay
    // another 100.
    service.EffectLaser(rayOn(colliderOf(block), {0, 2}));
    EXPECT_TRUE(block.destroyRequested());
    EXPECT_EQ(manager().score - score, 100);
}

TEST_F(LaserHandlers, TheSpecialBulletBurstsAtOnce) {
    engine::Object& bullet = spawn("Special");
    auto& special = *bullet.getComponent<game::Enemy_Bullet_Special>();
    int before = activeCount(pool().istanzePrefab_Explosion_1);
    // A hit on the ship's collider carries the ship's tag, and the bullet must refuse it even
    // though its own handler was called.
    special.LifeDestroyLaser(rayOn(shipCollider(), {0, 2}));
    EXPECT_FALSE(bullet.destroyRequested()) << "only a hit on the bullet's own tag";
    special.LifeDestroyLaser(rayOn(colliderOf(bullet), {0, 2}));
    // The repeat checks that a bullet already bursting adds no second explosion.
    special.LifeDestroyLaser(rayOn(colliderOf(bullet), {0, 2}));
    EXPECT_TRUE(bullet.destroyRequested());
    EXPECT_EQ(activeCount(pool().istanzePrefab_Explosion_1) - before, 1);
}

}  // namespace
