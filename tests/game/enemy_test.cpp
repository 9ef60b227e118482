// The common enemy: its start by kind (velocity, life bonus, boss bar), what each source of damage takes from
// each kind, the deaths and what they pay, and that an enemy dies once.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/body.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/Player_Script.h"
#include "game/core/ShipHealth.h"
#include "game/mission/Enemy_Galaga.h"
#include "game/mission/Enemy_Galaga_3.h"
#include "game/mission/Formation_Galaga.h"
#include "game/mission/Formation_Galaga_3.h"
#include "game/mission/Spawn_Galaga.h"
#include "game/mission/Spawn_Galaga_3.h"
#include "tests/game/combat_fixture.h"

namespace {

using game::EnemyController;

// Combat scene plus a Destructor template, the one contact that removes a target. The tests call
// the enemy's trigger and laser methods directly and read the result in the same frame, except
// where a real physics step is the point. Scores and pool counts are compared with a value noted
// beforehand, because both carry over from case to case.
class Enemies : public test::CombatTest {
protected:
    void SetUp() override {
        enterCombat();
        addTemplate("Destructor", "Destructor", "", "Default");
    }
    game::HealthBarMiniBossManager& bar() {
        // The bar is reached through its static pointer, which is dereferenced unchecked, so it
        // needs the combat scene from `SetUp`.
        return *game::HealthBarMiniBossManager::healthBarMiniBossManager;
    }
    bool barShown() { return at("Canvas/HealthBossDisplay")->activeSelf(); }
    engine::Object& missile(engine::Vec3 at = {0, 3, 0}) { return spawn("HomingMissile", at); }
    int active(const game::PoolObject::List& l) { return activeCount(l); }
};

// Spawns one enemy per case with a known level, challenge and velocity, runs its first frame and
// reads what the start made of them. The row with challenge 0 shows that the bonus then vanishes.
TEST_F(Enemies, EachKindStartsWithItsVelocityAndLifeBonus) {
    struct Case {
        const char* type;
        int L, C;
        float bonus;
        engine::Vec2 velocity;  // with speedEnemy 2, unturned; (9, 9) is the template's own, left alone
        const char* sizeFlag = nullptr;
    };
    // The common bonus, 0.2 x sqrt(level) x sqrt(challenge). For level 3 and challenge 10 that is
    // about 1.095, so a life of 10 starts at 11.095.
    const float root = std::sqrt(3.0f) * std::sqrt(10.0f) * 0.2f;
    const engine::Vec2 kept{9, 9};
    const std::vector<Case> cases{
        {"target", 3, 10, 0, kept},
        {"enemyAttack", 3, 10, root, {0, 0}},
        {"enemyAttack", 3, 0, 0, {0, 0}},
        {"enemyPath", 3, 10, root, {0, 0}},
        {"enemyHarras", 3, 10, root, {0, 0}},
        {"enemyVertical", 3, 10, root, {0, -2}},
        {"enemyHorizontalLeft", 3, 10, root, {-2, 0}},
        {"enemyHorizontalRight", 3, 10, root, {2, 0}},
        {"enemyAsteroid", 3, 10, root, {0, 2}},
        {"enemyTire", 3, 10, root, {0, 2}},
        {"enemyMeteor", 3, 10, root, {0, 2}},
        {"enemyGalaga", 3, 10, root, kept},
        {"enemyGalaga_3", 3, 10, root, kept},
        {"enemyRandom", 3, 10, 15, {0, 0}},
        {"enemyRandom", 7, 3, 10, {0, 0}},  // 21 / 2, in whole numbers
        {"enemyBoss", 3, 10, 15 + root, {0, 0}},
        {"enemySnakeBoss", 3, 10, 15, {0, 0}, "isSnakeBoss"},
        {"enemySnakeBoss", 3, 10, 7, {0, 0}, "isSnakeMiniBoss"},
        {"enemySnakeBoss", 3, 10, 5, {0, 0}, "isSnakeMicroBoss"},
        {"enemySnakeBoss", 3, 10, 3, {0, 0}, "isSnakeNanoBoss"},
        {"enemySnakeBoss", 3, 10, 0, {0, 0}},
    };
    // Numbers the templates, so that kinds listed several times, such as "enemySnakeBoss", get
    // their own name and fields.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " L " + std::to_string(c.L) + " C " + std::to_string(c.C) +
                     (c.sizeFlag ? std::string(" ") + c.sizeFlag : ""));
        // Level and challenge go in before the spawn, because the bonus is worked out from them
        // when the enemy starts.
        manager().levelWorld = c.L;
        manager().challengeWorld = c.C;
        std::string name = "Kind" + std::to_string(n++);
        std::string fields = R"("speedEnemy": 2)";
        if (c.sizeFlag) fields += std::string(R"(, ")") + c.sizeFlag + R"(": true)";
        addEnemy(name, c.type, 10, "Enemy", fields);
        engine::Object& o = spawn(name);
        // Written before the first frame, so the start gets the chance to replace it. Kinds that
        // should leave the velocity alone must still show (9, 9); the others must show their own,
        // even when it is zero.
        o.getComponent<engine::Body>()->velocity = kept;
        h.frames(1);
        auto& e = *o.getComponent<EnemyController>();
        EXPECT_FLOAT_EQ(e.life, 10 + c.bonus);
        engine::Vec2 v = o.getComponent<engine::Body>()->velocity;
        EXPECT_NEAR(v.x, c.velocity.x, 1e-5f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-5f);
        h.world().destroy(o);
    }
}

// One contact per case on a fresh enemy with 100 life. The biggest loss is 8, so no enemy dies of
// damage here; "gone" marks those the ship's touch removes outright, and their life stays at 100.
// The kind and the tag both matter: an "enemyAttack" tagged "Meteor" takes nothing from shots that
// hurt the same kind tagged "Enemy".
TEST_F(Enemies, EachSourceOfDamageHurtsTheKindsItShould) {
    // From a life of 100: what one bullet (1), missile (8), laser frame (LaserPlayerBlue_1, 0.6), shield step
    // or ship step takes; "gone" when that contact removes the enemy at once.
    enum Source { Bullet, Missile, Laser, Shield, Ship };
    struct Case {
        const char* type;
        const char* tag;
        Source source;
        float lost;
        bool gone = false;
    };
    const std::vector<Case> cases{
        {"enemyAttack", "Enemy", Bullet, 1},
        {"enemyAttack", "Enemy", Missile, 8},
        {"enemyAttack", "Enemy", Laser, 0.6f},
        {"enemyAttack", "Enemy", Shield, 0.5f},
        {"enemyAttack", "Enemy", Ship, 0, true},
        {"enemyHarras", "Enemy", Shield, 0.25f},
        {"enemyHarras", "Enemy", Ship, 0, true},
        {"enemyGalaga", "Enemy", Ship, 1},
        {"enemyGalaga", "Enemy", Shield, 0.5f},
        {"enemyRandom", "Enemy", Bullet, 1},
        {"enemyRandom", "Enemy", Missile, 8},
        {"enemyRandom", "Enemy", Laser, 0.6f},
        {"enemyRandom", "Enemy", Shield, 0.05f},
        {"enemyRandom", "Enemy", Ship, 1},
        {"enemyBoss", "Enemy", Shield, 0.005f},
        {"enemyBoss", "Enemy", Ship, 1},
        {"enemySnakeBoss", "Snake", Shield, 0.005f},
        {"enemySnakeBoss", "Snake", Laser, 0.6f},
        {"enemyMeteor", "Enemy", Bullet, 0},
        {"enemyMeteor", "Enemy", Missile, 0},
        {"enemyMeteor", "Enemy", Ship, 0},
        {"enemyAttack", "Meteor", Bullet, 0},
        {"enemyAttack", "Meteor", Missile, 0},
        {"enemyAttack", "Meteor", Laser, 0},
        {"target", "Enemy", Bullet, 0},
        {"target", "Enemy", Missile, 0},
        {"target", "Enemy", Laser, 0},
        {"target", "Enemy", Shield, 0},
        {"target", "Enemy", Ship, 0},
    };
    const char* sources[] = {"bullet", "missile", "laser", "shield", "ship"};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " tagged " + c.tag + " by " + sources[c.source]);
        std::string name = "Source" + std::to_string(n++);
        addEnemy(name, c.type, 100, c.tag);
        // With challenge 0 there is no life bonus, so the loss can be read as 100 minus the life.
        // It has to be set before the enemy is made.
        manager().challengeWorld = 0;
        EnemyController& e = enemy(name);
        engine::Object* shot = nullptr;
        switch (c.source) {
            case Bullet:
                shot = &playerBullet();
                e.onTriggerEnter(colliderOf(*shot));
                break;
            case Missile:
                shot = &missile();
                e.onTriggerEnter(colliderOf(*shot));
                break;
            case Laser:
                // The laser does not come through a trigger: it hands over a ray hit, here at (0,
                // 3), and one call stands for one frame of beam.
                e.LifeDecreaseLaser(rayOn(colliderOf(e.object()), {0, 3}));
                break;
            case Shield:
                // Shield and ship do their harm for as long as they touch, through
                // `onTriggerStay`; one call is one step.
                e.onTriggerStay(*ship().shield->getComponent<engine::Collider>());
                break;
            case Ship:
                e.onTriggerStay(shipCollider());
                break;
        }
        EXPECT_NEAR(100 - e.life, c.lost, 1e-4f);
        EXPECT_EQ(e.object().destroyRequested(), c.gone);
        if (shot) {
            // A spent bullet is switched off and a spent missile is marked for destruction, so
            // either sign counts. For a kind that takes no damage the shot must fly on.
            bool usedUp = !shot->activeSelf() || shot->destroyRequested();
            EXPECT_EQ(usedUp, c.lost > 0) << "a shot is used up exactly when it hurts";
        }
        // Clears the enemy away before the next case; for one that is already gone this just
        // repeats the request.
        h.world().destroy(e.object());
        h.frames(1);
    }
}

// The laser works strictly below the top edge. A hit at exactly `top` costs no life and makes no
// spark; one 0.01 lower does both.
TEST_F(Enemies, LaserFramesBelowTheTopEdgeOnlyAndByTheLaserInUse) {
    addEnemy("Tough", "enemyAttack", 100);
    EnemyController& e = enemy("Tough");
    auto& sparks = pool().istanzePrefabHit_Laser_Enemy;
    float top = this->top();

    int before = active(sparks);
    e.LifeDecreaseLaser(rayOn(colliderOf(e.object()), {0, top}));
    EXPECT_FLOAT_EQ(e.life, 100) << "at the top edge";
    EXPECT_EQ(active(sparks), before);

    // The damage goes by the name of the ship's laser object, so renaming it is enough to change
    // weapons. This one takes 3.4 a frame.
    ship().laser->setName("LaserPlayerYellow");
    manager().activePower = true;
    e.LifeDecreaseLaser(rayOn(colliderOf(e.object()), {0, top - 0.01f}));
    EXPECT_NEAR(e.life, 100 - 3.4f, 1e-4f);
    EXPECT_EQ(active(sparks), before + 1);

    // A name without an entry takes nothing, so the life stays at 96.6 from the hit before.
    ship().laser->setName("LaserPlayerOrange");  // not a laser of the table
    e.LifeDecreaseLaser(rayOn(colliderOf(e.object()), {0, 0}));
    EXPECT_NEAR(e.life, 100 - 3.4f, 1e-4f);
}

// Kills a common enemy and a mini-boss, once by a bullet and once by the shield. The score is the
// same either way, 100 or 1000. The coins are a lower bound, and the mini-boss killed by the
// shield is held to none.
TEST_F(Enemies, DeathsPayScoreExplosionAndDrop) {
    struct Case {
        const char* type;
        std::function<void(EnemyController&)> kill;
        int score;
        int coinsAtLeast;  // the mini-boss drops 10
    };
    // Half a point of life falls to one bullet, which takes 1, or to one shield step of 0.5. The
    // mini-boss loses just 0.05 a step and needs about ten.
    addEnemy("Frail", "enemyAttack", 0.5f);
    addEnemy("FrailBoss", "enemyRandom", 0.5f);
    auto byBullet = [this](EnemyController& e) { e.onTriggerEnter(colliderOf(playerBullet())); };
    auto byShield = [this](EnemyController& e) {
        // Twenty steps take up to 1 from a mini-boss with 0.5, so the limit leaves room and still
        // stops the loop if the enemy won't die.
        for (int i = 0; i < 20 && !e.dead(); ++i)
            e.onTriggerStay(*ship().shield->getComponent<engine::Collider>());
    };
    for (const Case& c : {Case{"Frail", byBullet, 100, 0}, Case{"Frail", byShield, 100, 0},
                          Case{"FrailBoss", byBullet, 1000, 10}, Case{"FrailBoss", byShield, 1000, 0}}) {
        SCOPED_TRACE(c.type);
        // Set again before the enemy is made: a life bonus would let it outlive the bullet.
        manager().challengeWorld = 0;
        EnemyController& e = enemy(c.type);
        int score = manager().score;
        int coins = active(pool().istanzePrefabPowerUp_Coins);
        c.kill(e);
        EXPECT_TRUE(e.object().destroyRequested());
        EXPECT_EQ(manager().score - score, c.score);
        EXPECT_GE(active(pool().istanzePrefabPowerUp_Coins) - coins, c.coinsAtLeast);
        h.frames(1);
    }
}

// Five hits land with no frame between them. The enemy is marked for destruction by the first but
// stays callable, so the later four test that death is latched: score, explosion and drop must
// come a single time.
TEST_F(Enemies, AnEnemyDiesOnceHoweverManyHitsLandTogether) {
    struct Case {
        const char* type;
        int score;
    };
    for (Case c : {Case{"enemyAttack", 100}, Case{"enemyGalaga", 100}, Case{"enemyRandom", 1000}}) {
        SCOPED_TRACE(c.type);
        std::string name = std::string("Latch_") + c.type;
        addEnemy(name, c.type, 1);
        manager().challengeWorld = 0;
        EnemyController& e = enemy(name);
        int score = manager().score;
        int explosions1 = active(pool().istanzePrefab_Explosion_1),
            explosions4 = active(pool().istanzePrefab_Explosion_4);
        int coins = active(pool().istanzePrefabPowerUp_Coins);
        // Taken out before the lethal bullet, so both are out together and can't be one pooled
        // copy used twice. The reference is kept to see what becomes of it.
        engine::Object& second = playerBullet();
        e.onTriggerEnter(colliderOf(playerBullet()));  // the lethal one
        e.onTriggerEnter(colliderOf(second));
        e.LifeDecreaseLaser(rayOn(colliderOf(e.object()), {0, 3}));
        e.onTriggerStay(*ship().shield->getComponent<engine::Collider>());
        e.onTriggerEnter(colliderOf(missile()));
        EXPECT_EQ(manager().score - score, c.score);
        // The two explosion pools are added up, so the test holds whichever one a kind uses. The
        // missile that arrives after the death must not add its own.
        EXPECT_EQ(active(pool().istanzePrefab_Explosion_1) + active(pool().istanzePrefab_Explosion_4) -
                      explosions1 - explosions4,
                  1);
        // A mini-boss may drop up to ten coins and the others at most one; a second payout would
        // go over.
        EXPECT_LE(active(pool().istanzePrefabPowerUp_Coins) - coins, c.score == 1000 ? 10 : 1);
        EXPECT_FALSE(second.activeSelf()) << "a later bullet is still used up";
        h.frames(1);
    }
}

// Two enemies stand 0.2 apart with the bullet between them, and a real physics step reports the
// contacts. The sum is checked, 5 + 5 - 1 = 9, because either of them may be the one that is hit.
TEST_F(Enemies, OneBulletHurtsOneEnemy) {
    addEnemy("Pair", "enemyAttack", 5);
    EnemyController& a = enemy("Pair", {-0.1f, 3, 0});
    EnemyController& b = enemy("Pair", {0.1f, 3, 0});
    playerBullet({0, 3, 0});
    physicsStep();
    EXPECT_FLOAT_EQ(a.life + b.life, 9);
}

TEST_F(Enemies, TheMiniBossFeedsTheBossBarAndRollsADropOnEveryBulletHit) {
    // A fixed seed makes the drop rolls below come out the same on each run.
    engine::random().reseed(7);
    addEnemy("Big", "enemyRandom", 1000);
    manager().challengeWorld = 0;
    EnemyController& e = enemy("Big");
    EXPECT_TRUE(barShown());
    EXPECT_FLOAT_EQ(bar().maxHealthMiniBoss, 1000);
    EXPECT_FLOAT_EQ(bar().currentHealthMiniBoss, 1000);
    e.onTriggerEnter(colliderOf(playerBullet()));
    EXPECT_FLOAT_EQ(bar().currentHealthMiniBoss, 999);
    // Written past the damage methods on purpose, so the bar can't learn of it from a hit and has
    // to read the life during the frame.
    e.life = 500;  // a snake segment or turret may lower it too: the bar follows each frame
    h.frames(1);
    EXPECT_FLOAT_EQ(bar().currentHealthMiniBoss, 500);

    // Counts active pooled coins and, besides them, objects whose name begins with "PowerUp_".
    // `rfind` from position 0 is a prefix test.
    auto drops = [this] {
        int n = active(pool().istanzePrefabPowerUp_Coins);
        for (engine::Object* o : h.world().objects())
            if (o->name().str().rfind("PowerUp_", 0) == 0 && !o->destroyRequested()) ++n;
        return n;
    };
    int before = drops();
    // Two hundred missiles take 8 apiece, 1600 in all, more than the boss's 1000. The large life
    // keeps it alive so that its own death drop can't blur the count.
    e.life = 1e6f;
    for (int i = 0; i < 200; ++i)
        e.onTriggerEnter(colliderOf(missile()));
    EXPECT_EQ(drops(), before) << "missiles never roll";
    // Two hundred bullets take 200 and leave 800, so the boss lives through the loop. At one in
    // six about 33 coins are expected, and asking for more than 15 leaves a wide margin.
    e.life = 1000;
    for (int i = 0; i < 200; ++i)
        e.onTriggerEnter(colliderOf(playerBullet()));
    EXPECT_GT(drops() - before, 15) << "about one bullet hit in six gives a coin";

    // Low enough for one bullet. The death must hide the bar in the same call, before another
    // frame runs.
    e.life = 0.5f;
    int score = manager().score;
    e.onTriggerEnter(colliderOf(playerBullet()));
    EXPECT_TRUE(e.object().destroyRequested());
    EXPECT_FALSE(barShown());
    EXPECT_EQ(manager().score - score, 1000);
}

// A boss with no life left is neither destroyed nor switched off, and its bar stays up. The first
// bullet takes it from 0.5 to -0.5; the second hits a boss already below zero and must still be
// used up.
TEST_F(Enemies, ABossAtZeroWaitsForItsOwnScript) {
    addEnemy("Core", "enemyBoss", 0.5f);
    manager().challengeWorld = 0;
    EnemyController& e = enemy("Core");
    for (int i = 0; i < 2; ++i) {
        engine::Object& b = playerBullet();
        e.onTriggerEnter(colliderOf(b));
        EXPECT_FALSE(b.activeSelf()) << "shot " << i;
    }
    h.frames(1);
    EXPECT_LE(e.life, 0);
    EXPECT_FALSE(e.object().destroyRequested());
    EXPECT_TRUE(e.enabled());
    EXPECT_TRUE(barShown());
}

// Bullet, ship and shield leave the target standing even with a life of 1. The Destructor removes
// it and pays no score. It is spawned far off at (50, 50), since its contact is passed in by hand.
TEST_F(Enemies, OnlyADestructorRemovesATarget) {
    addEnemy("Dummy", "target", 1);
    EnemyController& e = enemy("Dummy");
    int score = manager().score;
    e.onTriggerEnter(colliderOf(playerBullet()));
    e.onTriggerStay(shipCollider());
    e.onTriggerStay(*ship().shield->getComponent<engine::Collider>());
    EXPECT_FALSE(e.object().destroyRequested());
    e.onTriggerEnter(colliderOf(spawn("Destructor", {50, 50, 0})));
    EXPECT_TRUE(e.object().destroyRequested());
    EXPECT_EQ(manager().score, score);
}

// The stay call is made by hand, so it arrives even when the circle is off. The enemy therefore
// has to look at its own collider, and must ignore the shield while that is disabled.
TEST_F(Enemies, AMeteorBurstsOnTheShieldOnlyWhileItsCircleIsOn) {
    addEnemy("Rock", "enemyMeteor", 1, "Meteor");
    for (bool circleOn : {false, true}) {
        SCOPED_TRACE(circleOn ? "circle on" : "circle off");
        EnemyController& e = enemy("Rock");
        colliderOf(e.object()).setEnabled(circleOn);
        int score = manager().score;
        e.onTriggerStay(*ship().shield->getComponent<engine::Collider>());
        EXPECT_EQ(e.object().destroyRequested(), circleOn);
        EXPECT_EQ(manager().score, score) << "no score for a meteor the shield breaks";
        // Needed for the pass with the circle off, where the meteor survives and would be left in
        // the scene.
        h.world().destroy(e.object());
        h.frames(1);
    }
}

// A formation enemy is known in three other places: the formation's records by number, the
// spawner's list by pointer, and the path it dives along. A death that left one of them behind
// would leave a slot taken, a pointer to a destroyed object or a stray path. Both generations are
// checked, the first by the ship's touch and the second by a bullet.
TEST_F(Enemies, AFormationEnemyLeavesItsFormationAndItsDivePathWhenItDies) {
    // Second generation, diving: its slot records, its place on the spawner's list and its dive path go.
    addTemplate("Diver3", "Enemy",
                R"({"component": "EnemyController", "fields": {"type": "enemyGalaga_3", "life": 1}},
                   {"component": "Enemy_Galaga_3"})");
    auto& spawner = h.make("SpawnGalaga").addComponent<game::Spawn_Galaga_3>();
    auto& formation = h.make("FlyFormation").addComponent<game::Formation_Galaga_3>();
    EnemyController& e = enemy("Diver3");
    auto& member = *e.object().getComponent<game::Enemy_Galaga_3>();
    member.enemyID = 2;
    member.formation = &formation;
    // The dive state goes with the path set below: a diving enemy owns its path, and the path must
    // go with it.
    member.enemyState = game::Enemy_Galaga_3::EnemyStates::DIVE;
    engine::Object& path = h.make("DivePath");
    member.pathToFollow = &path;
    // The enemy's number is listed twice, so removing just the first match would fail: from 2, 3,
    // 2 only the 3 may remain.
    formation.enemyList = {{2}, {3}, {2}};
    // The second entry shows that the dead enemy alone is taken off the list and the others stay.
    spawner.spawnedEnemies = {&e.object(), &h.make("Other")};
    int score = manager().score;
    e.onTriggerEnter(colliderOf(playerBullet()));
    // A touch after the death must change nothing: the score below still counts 100.
    e.onTriggerStay(shipCollider());
    ASSERT_EQ(formation.enemyList.size(), 1u);
    EXPECT_EQ(formation.enemyList[0].index, 3);
    ASSERT_EQ(spawner.spawnedEnemies.size(), 1u);
    EXPECT_EQ(spawner.spawnedEnemies[0]->name().str(), "Other");
    EXPECT_TRUE(path.destroyRequested());
    EXPECT_EQ(manager().score - score, 100);

    // First generation, seated: the ship's touch takes its life first, then removes it without score.
    addTemplate("Seated", "Enemy",
                R"({"component": "EnemyController", "fields": {"type": "enemyGalaga", "life": 1}},
                   {"component": "Enemy_Galaga"})");
    // The old spawner goes first, and a frame passes for that to take effect, so there is one
    // object named "SpawnGalaga" when the next is made.
    h.world().destroy(*h.world().find("SpawnGalaga"));
    h.frames(1);
    auto& spawner1 = h.make("SpawnGalaga").addComponent<game::Spawn_Galaga>();
    auto& formation1 = h.make("WaspFormation").addComponent<game::Formation_Galaga>();
    EnemyController& seated = enemy("Seated");
    seated.object().getComponent<game::Enemy_Galaga>()->formation = &formation1;
    formation1.enemyList = {{0}};
    spawner1.spawnedEnemies = {&seated.object()};
    score = manager().score;
    // The first step takes 1 and leaves the enemy in place; the second finds no life left and
    // removes it, along with its formation record and its entry in the spawner's list.
    seated.onTriggerStay(shipCollider());
    EXPECT_FALSE(seated.object().destroyRequested());
    seated.onTriggerStay(shipCollider());
    EXPECT_TRUE(seated.object().destroyRequested());
    EXPECT_TRUE(formation1.enemyList.empty());
    EXPECT_TRUE(spawner1.spawnedEnemies.empty());
    EXPECT_EQ(manager().score, score);
}

}  // namespace
