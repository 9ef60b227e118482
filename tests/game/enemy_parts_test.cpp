// The enemy parts: the shield that soaks up fire, the four-gun and the ray shooters, the laser-only bar
// enemy, the sine diver, the laser touch; and what each refuses to load without.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/AI_Sine_Move.h"
#include "game/enemies/BulletEnemyHorizontal.h"
#include "game/enemies/LaserManager.h"
#include "game/enemies/QuadrupleShootEnemy.h"
#include "game/enemies/SetBarHealthEnemy.h"
#include "game/enemies/Shield_Enemy.h"
#include "game/enemies/ShotsWhitRay.h"
#include "tests/game/combat_fixture.h"

namespace {

// Combat scene plus two plain templates: a Rock that can stand between a shooter and the ship, and
// a Zone whose tag, spelled "Attak", sets the sine diver chasing. Most contacts are handed
// straight to `onTriggerEnter`, so those objects need not overlap and the result doesn't hang on
// physics timing.
class EnemyParts : public test::CombatTest {
protected:
    void SetUp() override {
        enterCombat();
        addTemplate("Rock", "Meteor");
        addTemplate("Zone", "Attak", "", "Default");
    }
    // Measured from where the ship is at the call; a ship that moves later leaves the point
    // behind.
    engine::Vec3 above(float height) { return {position().x, position().y + height, 0}; }
    engine::Object& beamObject() { return *ship().laser; }

    // Enemy bullets made from templates (not the pool's), live in the scene.
    std::vector<game::BulletEnemyHorizontal*> madeBullets() {
        std::vector<game::BulletEnemyHorizontal*> out;
        // Pooled copies stay in the world between uses, so they are left out here. Bullets already
        // marked for destruction are skipped too, since they remain listed until the frame ends.
        for (auto* b : h.world().findAll<game::BulletEnemyHorizontal>())
            if (!game::isPooled(b->object()) && !b->object().destroyRequested()) out.push_back(b);
        return out;
    }
    // The scales of the active copies of one pooled kind.
    static std::vector<float> scales(const game::PoolObject::List& list) {
        std::vector<float> out;
        for (const auto& o : list)
            if (o && o->activeInHierarchy()) out.push_back(o->transform().localScale().x);
        return out;
    }
    // Counts switched-off objects as well, but not those marked for destruction. Tests that
    // compare before and after therefore see a new object at once, without waiting for a frame.
    int count(const std::string& name) {
        int n = 0;
        for (engine::Object* o : h.world().objects())
            n += o->name().str() == name && !o->destroyRequested();
        return n;
    }
};

// The fighter stands in the beam with its shield in front. Four frames of beam must give four
// sparks and no loss of life; a fifth spark, or one of another scale, would mean the beam also
// reached the body.
TEST_F(EnemyParts, AShieldTakesTheBeamWithASparkOfScaleThreeAFrameAndSparesTheEnemyBehind) {
    engine::Object& fighter = spawn("ShieldedFighter", above(3));
    // The start may add a bonus to the life, so one frame runs before the life is noted.
    h.frames(1);
    float life = fighter.getComponent<game::EnemyController>()->life;
    ship().LaserShot(true);
    h.frames(4);
    EXPECT_FLOAT_EQ(fighter.getComponent<game::EnemyController>()->life, life);
    std::vector<float> sparks = scales(pool().istanzePrefabHit_Laser_Enemy);
    EXPECT_EQ(sparks.size(), 4u) << "one a frame";
    for (float s : sparks)
        EXPECT_FLOAT_EQ(s, 3);
}

// The four contacts come in a fixed order because the later counts build on the earlier ones:
// bullet and ship leave one hit mark apiece, the missile leaves an explosion instead, and the
// ship's shield adds the third mark.
TEST_F(EnemyParts, AShieldSwitchesBulletsOffBurstsMissilesAndShowsWhereTheShipTouches) {
    engine::Object& fighter = spawn("ShieldedFighter", {1, 2, 0});
    h.frames(1);
    auto& shield = *fighter.findChild("Shield")->getComponent<game::Shield_Enemy>();
    engine::Object& bullet = playerBullet({1, 1.5f, 0});
    engine::Object& missile = spawn("HomingMissile", {1, 1.4f, 0});
    engine::Object& shipShield = *ship().shield;
    shipShield.setActive(true);

    // Counts are taken as differences, so copies already out in the pool don't matter.
    int hits = activeCount(pool().istanzePrefabHit_Shield_Player);
    shield.onTriggerEnter(colliderOf(bullet));
    EXPECT_FALSE(bullet.activeSelf()) << "the bullet goes back to its pool";
    shield.onTriggerEnter(shipCollider());
    EXPECT_EQ(activeCount(pool().istanzePrefabHit_Shield_Player) - hits, 2);
    int bursts = activeCount(pool().istanzePrefab_Explosion_4);
    shield.onTriggerEnter(colliderOf(missile));
    EXPECT_TRUE(missile.destroyRequested());
    EXPECT_EQ(activeCount(pool().istanzePrefab_Explosion_4) - bursts, 1);
    shield.onTriggerEnter(*shipShield.getComponent<engine::Collider>());
    std::vector<float> s = scales(pool().istanzePrefabHit_Shield_Player);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(hits + 3));
    // Reads the last active copy in the pool's list, so the contact with the ship's shield has to
    // be the final one that leaves a mark.
    EXPECT_FLOAT_EQ(s.back(), 2) << "the ship's shield shows a bigger hit";
}

TEST_F(EnemyParts, FourGunsFireTogetherAtTheShipAndHoldFireWithoutIt) {
    // Ranges with equal ends take the chance out of the timing: the first volley comes at 0.25 s
    // and the next ones 0.5 s apart.
    h.world().content().addTemplate("Quad", R"({"template": "QuadGunner", "name": "Quad", "fields": {
        "QuadrupleShootEnemy": {"shotRange": [0.5, 0.5], "invokeRepeatRange": [0.25, 0.25]}}})");
    engine::Object& quad = spawn("Quad", {0, 2, 0});
    auto& guns = *quad.getComponent<game::QuadrupleShootEnemy>();
    EXPECT_FLOAT_EQ(guns.period(), 0.5f);
    EXPECT_FLOAT_EQ(guns.firstDelay(), 0.25f);
    h.seconds(0.2);
    EXPECT_TRUE(madeBullets().empty());
    // This reaches 0.3 s, past the first volley at 0.25 s and well before the second at 0.75 s, so
    // exactly four bullets are expected.
    h.seconds(0.1);
    std::vector<game::BulletEnemyHorizontal*> shots = madeBullets();
    ASSERT_EQ(shots.size(), 4u);
    engine::Vec2 target = position().xy();
    for (auto* b : shots) {
        // The aim is worked out from where the bullet is now, not from its muzzle. A bullet flying
        // straight at the ship keeps the same direction along the way, so the two agree.
        engine::Vec2 aim = (target - b->transform().position().xy()).normalized();
        EXPECT_NEAR(b->direction().x, aim.x, 0.05f);
        EXPECT_NEAR(b->direction().y, aim.y, 0.05f);
    }

    manager().player->setActive(false);
    int before = static_cast<int>(madeBullets().size());
    // From 0.3 to 1.5 s two volleys fall due, at 0.75 and 1.25 s. Neither may add a bullet, while
    // earlier bullets may end, hence "at most" and not "equal".
    h.seconds(1.2);
    EXPECT_LE(static_cast<int>(madeBullets().size()), before) << "no ship named \"Player\": nothing fired";
    EXPECT_TRUE(guns.isInvoking("FireEnemyBullet")) << "the guns keep their timer";
    manager().player->setActive(true);
    // Longer than one period of 0.5 s, so a volley must fall inside it wherever the timer stands.
    h.seconds(0.55);
    EXPECT_GT(madeBullets().size(), 0u);
}

TEST_F(EnemyParts, TheRayShooterFiresOnlyWhenItsRayFindsTheShipFirst) {
    engine::Object& shooter = spawn("RayShooter", above(4));
    auto& gun = *shooter.getComponent<game::ShotsWhitRay>();
    auto& anim = *shooter.getComponent<engine::render::Animator>();
    h.frames(1);
    EXPECT_GE(gun.timeForShot, 1 - 1e-3f);
    EXPECT_LE(gun.timeForShot, 4);

    engine::Object& rock = spawn("Rock", above(2));
    // Zero makes the shot due now instead of after the drawn wait. The gun then arms, and only the
    // Rock in the ray holds it back.
    gun.timeForShot = 0;
    h.seconds(1);
    EXPECT_TRUE(gun.canShot) << "something else in the way: armed, holding fire";
    EXPECT_FALSE(anim.boolParameter(engine::Name("Shot")));
    EXPECT_EQ(count("RayShot"), 0);

    // Switching the Rock off clears the ray. Within two frames the gun must disarm, start the
    // shooting animation and draw its next wait. Two frames are 0.033 s, so the 0.05 below 2
    // covers any countdown since the draw.
    rock.setActive(false);
    h.frames(2);
    EXPECT_FALSE(gun.canShot);
    EXPECT_TRUE(anim.boolParameter(engine::Name("Shot")));
    EXPECT_GE(gun.timeForShot, 2 - 0.05f);
    EXPECT_LE(gun.timeForShot, 4);
    // With the two frames above this is at most 1.13 s after the ship was seen, just short of the
    // 1.2 s delay; the next 0.2 s reach 1.33 s and take in the shot.
    h.seconds(1.1);
    EXPECT_EQ(count("RayShot"), 0) << "1.2 s from seeing the ship to the shot";
    h.seconds(0.2);
    EXPECT_EQ(count("RayShot"), 1);
    EXPECT_TRUE(anim.boolParameter(engine::Name("Shot")));
    // The animation flag outlasts the shot and is down again by about 1.78 s after the ship was
    // seen.
    h.seconds(0.45);
    EXPECT_FALSE(anim.boolParameter(engine::Name("Shot")));
}

// A contact takes 2, and the bar's width is health over 10. From 10 the first contact leaves 8, a
// width of 0.8, and the fifth leaves 0, which already kills. From 1 it leaves -1: neither the
// health nor the bar is clamped, so the width is -0.1. From 3 it leaves 1, and the second contact
// ends it at -1.
TEST_F(EnemyParts, TheBarEnemyLosesTwoAContactWithTheBeamAndTheBeamStays) {
    struct Case {
        float current;
        int contactsToDie;
        float barAfterFirst;
    };
    for (const Case& c : {Case{10, 5, 0.8f}, Case{1, 1, -0.1f}, Case{3, 2, 0.1f}}) {
        SCOPED_TRACE(c.current);
        engine::Object& o = spawn("BarEnemy", {2, 2, 0});
        auto& bar = *o.getComponent<game::SetBarHealthEnemy>();
        bar.currentHealth = c.current;
        h.frames(1);
        int dead = count("PartExplosion");
        for (int i = 0; i < c.contactsToDie; ++i) {
            // Checked before every contact, so an enemy that dies too early fails here and not
            // just at the end.
            EXPECT_FALSE(o.destroyRequested());
            bar.onTriggerEnter(colliderOf(beamObject()));
            if (i == 0) {
                EXPECT_NEAR(bar.healthBar->transform().localScale().x, c.barAfterFirst, 1e-4f);
            }
        }
        EXPECT_TRUE(o.destroyRequested());
        EXPECT_FLOAT_EQ(bar.currentHealth, c.current - 2 * c.contactsToDie);
        EXPECT_EQ(count("PartExplosion") - dead, 1);
        EXPECT_FALSE(beamObject().destroyRequested()) << "the ship's beam is never taken";
        // Lets the destroyed enemy leave the world before the next case starts.
        h.frames(1);
    }
    engine::Object& o = spawn("BarEnemy", {2, 2, 0});
    h.frames(1);
    o.getComponent<game::SetBarHealthEnemy>()->onTriggerEnter(colliderOf(playerBullet({2, 2, 0})));
    EXPECT_FLOAT_EQ(o.getComponent<game::SetBarHealthEnemy>()->currentHealth, 10)
        << "only the laser hurts it";
}

// Offset follows a sine of height 1 with a four-second period: its peak is at 1 s, the middle at
// 2, the trough at 3, and at 5 it is back at the peak. The diver starts at (30, 30), far from the
// ship, and never turns to attack.
TEST_F(EnemyParts, TheSineDiverWeavesOneCycleEveryFourSecondsAtFrequencyOne) {
    engine::Object& diver = spawn("SineDiver", {30, 30, 0});
    auto& weave = *diver.getComponent<game::AI_Sine_Move>();
    h.frames(1);
    struct Mark {
        double at;
        float offset;
    };
    // One frame has already run, so the first mark needs (1 - 1/60) x 60 = 59 more and the others
    // 60 apiece. `lround` guards against a product just under a whole number, which a plain cast
    // would cut down by one frame.
    double t0 = 1 / 60.0;
    for (Mark m : {Mark{1, 1}, Mark{2, 0}, Mark{3, -1}, Mark{4, 0}, Mark{5, 1}}) {
        h.frames(static_cast<int>(std::lround((m.at - t0) * 60)));
        t0 = m.at;
        EXPECT_NEAR(weave.weaveOffset(), m.offset, 0.01f) << "at " << m.at << " s";
        EXPECT_NEAR(diver.transform().position().x, 30 + m.offset, 0.01f);
    }
    EXPECT_FALSE(weave.attacking());
}

TEST_F(EnemyParts, TheSineDiverChasesTheShipOnceItCrossesAnAttackZone) {
    engine::Object& diver = spawn("SineDiver", above(4));
    auto& weave = *diver.getComponent<game::AI_Sine_Move>();
    h.frames(1);
    // The zone is far from the diver; the contact is delivered by hand, and its tag is what
    // counts.
    weave.onTriggerEnter(colliderOf(spawn("Zone", {20, 20, 0})));
    ASSERT_TRUE(weave.attacking());
    float before = engine::distance(diver.transform().position().xy(), position().xy());
    h.seconds(0.5);
    float closed = before - engine::distance(diver.transform().position().xy(), position().xy());
    // Half a second at 3 to 5 units a second closes 1.5 to 2.5 units; the slack of 0.3 widens that
    // to 1.2 to 2.8.
    EXPECT_GE(closed, 0.5f * 3 - 0.3f) << "3 to 5 units a second, less the body's drift";
    EXPECT_LE(closed, 0.5f * 5 + 0.3f);
    engine::Vec2 d = (position().xy() - diver.transform().position().xy()).normalized();
    // The diver's front is its lower side, hence the + 90: a ship straight below lies at -90
    // degrees, which gives a rotation of 0. `deltaAngle` keeps the comparison right across the
    // wrap at 360.
    EXPECT_NEAR(
        engine::deltaAngle(diver.transform().rotation(), std::atan2(d.y, d.x) * engine::kRadToDeg + 90), 0,
        2);

    manager().player->setActive(false);
    h.log().clear();
    engine::Vec3 still = diver.transform().position();
    // Thirty frames without a ship must log the complaint a single time, not once a frame.
    h.frames(30);
    EXPECT_EQ(h.log().count(diver.path() + ": no ship to chase"), 1);
    EXPECT_NEAR(diver.transform().position().x, still.x, 1e-4f) << "it waits for a ship";
}

TEST_F(EnemyParts, TheSineDiverDiesToTheBeamOrTheShipForAHundredAndTakesNeitherWithIt) {
    for (bool byBeam : {true, false}) {
        SCOPED_TRACE(byBeam ? "the beam" : "the ship");
        engine::Object& diver = spawn("SineDiver", {2, 2, 0});
        h.frames(1);
        int score = manager().score;
        int bursts = count("PartExplosion");
        engine::Collider& by = byBeam ? colliderOf(beamObject()) : shipCollider();
        // The same contact twice within one frame: the first marks the diver for destruction, but
        // it can still be called until the frame ends. The second must add neither score nor
        // explosion.
        diver.getComponent<game::AI_Sine_Move>()->onTriggerEnter(by);
        diver.getComponent<game::AI_Sine_Move>()->onTriggerEnter(by);
        EXPECT_TRUE(diver.destroyRequested());
        EXPECT_EQ(manager().score - score, 100) << "once";
        EXPECT_EQ(count("PartExplosion") - bursts, 1);
        EXPECT_FALSE(by.object().destroyRequested());
        h.frames(1);
    }
    EXPECT_TRUE(manager().player && manager().player->activeSelf());
}

TEST_F(EnemyParts, TheEnemyLaserMarksWhereTheShipOrItsShieldTouchesIt) {
    engine::Object* beam =
        h.world().instantiate(h.world().findTemplate("LaserEnemyBeam"), engine::Vec3{20, 20, 0});
    ASSERT_NE(beam, nullptr);
    auto& touch = *beam->getComponent<game::LaserManager>();
    int marks = count("PartHit");
    // The ship and its shield leave one mark apiece and the bullet none, which makes the 2 below.
    touch.onTriggerEnter(shipCollider());
    touch.onTriggerEnter(*ship().shield->getComponent<engine::Collider>());
    touch.onTriggerEnter(colliderOf(playerBullet({20, 20, 0})));
    EXPECT_EQ(count("PartHit") - marks, 2);
}

// Each case leaves out or spoils one thing and expects the last log line to name both the template
// and the fault. The other parts are valid so that the intended check is the one that fails:
// "NoGuns" gives three of its four points, and "BadLayer" puts a good layer first, so the message
// must point at index 1.
TEST_F(EnemyParts, TemplatesMissingWhatTheyNeedAreRefusedNamingTheTemplateAndTheField) {
    struct Case {
        const char* name;
        const char* components;  // on a root "X" with a child "P" and a Body
        const char* message;
    };
    const Case cases[] = {
        {"NoPoints", R"({"component": "PathFollowing", "fields": {"pointsPath": []}})",
         R"(field "pointsPath" is empty)"},
        {"NoSnakePoints", R"({"component": "EnemySnakePathFollowing"})", R"(field "pathPoints" is empty)"},
        {"NoMaxHealth",
         R"({"component": "SetBarHealthEnemy", "fields": {"maxHealth": 0, "healthBar": {"object": "P"}}})",
         R"(field "maxHealth" must be above 0)"},
        {"NoBar", R"({"component": "SetBarHealthEnemy"})", R"(field "healthBar" must name the bar)"},
        {"NoGuns", R"({"component": "QuadrupleShootEnemy", "fields": {"EnemyBullet": "BulletEnemy_1",
            "PointSpawnBullet1": {"object": "P"}, "PointSpawnBullet2": {"object": "P"}, "PointSpawnBullet4": {"object": "P"}}})",
         R"(field "PointSpawnBullet3" must name a spawn point)"},
        {"NoAnimator",
         R"({"component": "ShotsWhitRay", "fields": {"EnemyBullet": "RayShot", "PointSpawnBullet": {"object": "P"}}})",
         R"(needs an Animator)"},
        {"NoLine", R"({"component": "LineBasedLaser"})", R"(field "laserLineRenderer")"},
        {"BadLayer", R"({"component": "Line", "fields": {"points": [[0, 0], [1, 0]]}},
            {"component": "LineBasedLaser", "fields": {"laserLineRenderer": {"object": "."}, "mask": ["Enemy", "Enemies"]}})",
         R"(field "mask[1]": no layer "Enemies")"},
        {"NoBody", R"({"component": "Seek"})", "needs a Body"},
        {"NoContainer", R"({"component": "FixerRotation"})", R"(field "container")"},
        {"NoSpinTarget", R"({"component": "RandomRotation"})", R"(field "target")"},
        {"NoEffect", R"({"component": "LaserManager"})", R"(field "effect")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every template but "NoBody" gets a Body, so a missing body can't hide the fault under
        // test. The trailing comma joins it to the case's own components.
        std::string body = std::string(c.name) == "NoBody" ? "" : R"({"component": "Body"}, )";
        h.world().content().addTemplate(c.name, std::string(R"({"name": ")") + c.name +
                                                    R"(", "components": [)" + body + c.components +
                                                    R"(], "children": [{"name": "P"}]})");
        h.log().clear();
        // The refusal happens on lookup, not when the JSON is added, so the log is cleared just
        // before this call.
        EXPECT_FALSE(h.world().findTemplate(c.name));
        ASSERT_FALSE(h.log().lines().empty());
        const std::string& text = h.log().lines().back().text;
        EXPECT_NE(text.find(std::string("templates/") + c.name), std::string::npos) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
}

}  // namespace
