// The laser beam: where it ends, which handler each tag reaches from which side, the handlers once a frame
// and the hit event once per interval, the pause, the turn toward a target, and what it reports once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/line.h"
#include "engine/render/particles.h"
#include "game/core/ShieldPlayer.h"
#include "game/enemies/LaserHitDispatch.h"
#include "game/enemies/LineBasedLaser.h"
#include "tests/game/combat_fixture.h"

namespace {

using game::Quorvex::LineBasedLaser;

// Far from the scene's own objects: beams there point along +x.
constexpr engine::Vec3 kBeamAt{40, 40, 0};

// Enemy-side beams in these tests start at kBeamAt and point along +x, so the distance to a hit
// can be read straight off the drawn line. The tests of the ship's side use the scene's own ship
// and its laser object instead, where the beam points up and distances are differences in y.
class LaserBeam : public test::CombatTest {
protected:
    void SetUp() override {
        enterCombat();
        addTemplate("Rock", "Meteor");
        addTemplate("Mark", "TargetLaser", R"({"component": "LaserTarget"})");
        // Carries the enemy tag without an EnemyController, for the cases where the tag finds a
        // row but the handler has no component to call.
        addTemplate("Bare", "Enemy");
        addEnemy("Fighter", "enemyAttack", 50);
    }

    // An enemy-side beam along +x with an arc line and a spark; `fields` adds LineBasedLaser fields.
    LineBasedLaser& beam(const std::string& fields = "", engine::Vec3 at = kBeamAt) {
        // The counter gives each beam its own template name, because several tests build two beams
        // with different fields.
        std::string name = "Beam" + std::to_string(beams_++);
        // The line is in local space and its texture scale is 0.5 per unit, so 20 units give 10
        // repeats. `fields` is pasted after a comma inside the braces: it must be bare key and
        // value pairs, with no leading comma. The arc and the spark are children, reached by name
        // from the beam's own object.
        h.world().content().addTemplate(name, R"({"name": ")" + name + R"(", "layer": "Enemy", "components": [
            {"component": "Line", "fields": {"points": [[0, 0], [20, 0]], "useWorldSpace": false,
                                             "material": {"textureScale": [0.5, 1]}}},
            {"component": "LineBasedLaser", "fields": {"laserLineRenderer": {"object": "."},
                "laserLineRendererArc": {"object": "Arc"}, "hitSparkParticleSystem": {"object": "Spark"},
                "laserActive": true, "laserArcMaxYDown": -0.3, "laserArcMaxYUp": 0.3,
                "mask": ["Enemy", "Player", "Default"])" +
                                                  (fields.empty() ? "" : ", " + fields) + R"(}}],
            "children": [{"name": "Arc", "components": [{"component": "Line"}]},
                         {"name": "Spark", "components": [{"component": "Particles", "fields": {"emitting": false}}]}]})");
        engine::Object& o = spawn(name, at);
        return *o.getComponent<LineBasedLaser>();
    }
    static engine::render::Line& line(LineBasedLaser& l) { return *l.laserLineRenderer; }
    static engine::render::Line& arc(LineBasedLaser& l) { return *l.laserLineRendererArc; }
    // Works because the line is in local space and starts at 0: the x of its second point is the
    // distance drawn.
    static float length(LineBasedLaser& l) { return line(l).point(1).x; }
    static bool sparking(LineBasedLaser& l) { return l.hitSparkParticleSystem->emitting; }

    // Something with a circle of 0.3 centred `d` along the beam: the ray meets it at d - 0.3.
    engine::Object& ahead(const std::string& name, float d) {
        return spawn(name, kBeamAt + engine::Vec3{d, 0, 0});
    }

    LineBasedLaser& shipBeam() { return *ship().laser->getComponent<LineBasedLaser>(); }
    // The ship's laser on, as with the power-up and a finger down.
    void shipLaserOn() { ship().LaserShot(true); }
    // A fighter straight above the ship's gun.
    game::EnemyController& fighterAbove(float height = 3) {
        // The same x as the ship, so the beam going straight up meets the fighter.
        return enemy("Fighter", {position().x, position().y + height, 0});
    }

    int beams_ = 0;
};

TEST_F(LaserBeam, ItEndsAtTheFirstHitOrRunsItsDefaultLength) {
    LineBasedLaser& l = beam();
    h.frames(1);
    EXPECT_FLOAT_EQ(length(l), 20) << "nothing within 20 units: the default length";
    EXPECT_FALSE(sparking(l));
    // 20 units at 0.5 repeats a unit. A line that got longer with a fixed scale would stretch its
    // texture.
    EXPECT_FLOAT_EQ(line(l).material.textureScale.x, 10) << "the texture keeps its density";

    // The circle's near edge is at 7.9 - 0.3 = 7.6, and the texture follows with 7.6 * 0.5 = 3.8.
    engine::Object& mark = ahead("Mark", 7.9f);
    h.frames(1);
    EXPECT_NEAR(length(l), 7.6f, 1e-3f);
    EXPECT_NEAR(line(l).material.textureScale.x, 3.8f, 1e-3f);
    EXPECT_TRUE(sparking(l));
    EXPECT_NEAR(l.hitSparkParticleSystem->transform().position().x, kBeamAt.x + 7.6f, 1e-3f);

    // A tag no handler answers: the beam stays as the last frame left it.
    h.world().destroy(mark);
    // Handled, this hit would shorten the beam to 5.0. The mark is destroyed first, so 7.6 can
    // only be left over from the earlier frame and not measured again.
    ahead("Rock", 5.3f);
    h.frames(3);
    EXPECT_NEAR(length(l), 7.6f, 1e-3f);
    EXPECT_TRUE(sparking(l));

    // It lies in the same place as the first beam, and a cast would stop it at 2.7 on the mark.
    LineBasedLaser& blind = beam(R"("ignoreCollisions": true)");
    ahead("Mark", 3);
    h.frames(2);
    EXPECT_FLOAT_EQ(length(blind), 20) << "ignoring collisions, always the default length";
    EXPECT_FALSE(sparking(blind));
}

TEST_F(LaserBeam, SwitchedOffByStateItNeitherCastsNorDraws) {
    // With the arc in use both lines are on at the start, so the switch-off has two of them to
    // turn off.
    LineBasedLaser& l = beam(R"("useArc": true)");
    h.frames(1);
    l.SetLaserState(false);
    EXPECT_FALSE(l.laserActive);
    EXPECT_FALSE(line(l).enabled());
    EXPECT_FALSE(arc(l).enabled());
    // Placed after the switch-off: a cast would give 3.7, so a length still at 20 shows that the
    // beam was left alone.
    ahead("Mark", 4);
    h.frames(2);
    EXPECT_FLOAT_EQ(length(l), 20) << "nothing is cast while it is off";
    l.SetLaserState(true);
    EXPECT_TRUE(line(l).enabled());
    // Switching on enables the line at once, but the new length comes with the next frame.
    h.frames(1);
    EXPECT_NEAR(length(l), 3.7f, 1e-3f);
}

TEST_F(LaserBeam, TheArcFollowsAHitAndComesBackToItsStartCount) {
    LineBasedLaser& l = beam(R"("useArc": true)");
    h.frames(1);
    EXPECT_TRUE(arc(l).enabled());
    EXPECT_EQ(arc(l).pointCount(), 20);

    engine::Object& mark = ahead("Mark", 7.9f);
    h.frames(1);
    // The count is the hit distance with its fraction dropped: 7.6 gives 7.
    ASSERT_EQ(arc(l).pointCount(), 7);
    EXPECT_EQ(l.laserArcSegments, 7);
    // The last point is pinned to the hit and to the beam's axis. By the 1.2 spacing of the others
    // it would lie at 7.2 and leave a gap before the spark.
    EXPECT_NEAR(arc(l).point(6).x, 7.6f, 1e-3f);
    EXPECT_FLOAT_EQ(arc(l).point(6).y, 0);
    // The inner points stand at 1.2, 2.4 and so on up to 6.0. Their heights vary, so they are held
    // to the limits in `beam()` and not to exact values.
    for (int i = 1; i < 6; ++i) {
        EXPECT_FLOAT_EQ(arc(l).point(i).x, i * 1.2f);
        EXPECT_LE(std::abs(arc(l).point(i).y), 0.3f) << "the wave stays inside its limits";
    }

    mark.setActive(false);
    h.frames(1);
    // The hit left the segment count at 7, and this frame uses it as the length before putting it
    // back to 20. The frame after that draws the full 20.
    EXPECT_FLOAT_EQ(length(l), 7) << "the first frame without a hit draws the count as the length";
    EXPECT_EQ(arc(l).pointCount(), 20);
    EXPECT_EQ(l.laserArcSegments, 20);
    h.frames(1);
    EXPECT_FLOAT_EQ(length(l), 20);

    LineBasedLaser& plain = beam();
    h.frames(1);
    EXPECT_FALSE(arc(plain).enabled()) << "without useArc the arc line is off";
}

// The dispatch is called directly with hand-made hits, so no beam, wait or frame order takes part.
// For each tag it checks the row found and whether the handler ran.
TEST_F(LaserBeam, EachTagReachesItsHandlerFromTheOtherSideOnly) {
    addEnemy("Snake", "enemySnakeBoss", 5, "Snake");
    addTemplate("Special", "EnemyShotSpecial", R"({"component": "Enemy_Bullet_Special"})");
    addTemplate("Turret", "Turret", R"({"component": "TurretAttack"})");
    addTemplate("Tank", "Turret_Tank", R"({"component": "EnemyTanksTurret"})");
    addTemplate("Tower", "Turret_2", R"({"component": "Towers_03_Manager"})");
    addTemplate("Segment", "SnakeBody", R"({"component": "Body_Parts_Controller"})");
    addTemplate("Segment7", "SnakeBody_7", R"({"component": "Body_Parts_Controllers_Snake_7"})");
    addTemplate("Moon", "Orbit", R"({"component": "CircularMovement"})");
    addTemplate("EnemyShield", "ShieldEnemy", R"({"component": "Shield_Enemy"})");
    // The collider and the tag are on the parent and the service is on the child, so the handler
    // has to be looked for below the object that was hit.
    h.world().content().addTemplate("Tile", R"({"name": "Tile", "tag": "TileBg", "components": [
        {"component": "Box", "fields": {"trigger": true}}],
        "children": [{"name": "Block", "components": [{"component": "Tile_Obj_3_Service"}]}]})");
    // A Fighter with another tag: both tags must lead to row 1.
    h.world().content().addTemplate(
        "Escort", R"({"template": "Fighter", "name": "Escort", "tag": "Following_Target"})");
    struct Case {
        const char* object;
        // The row the tag finds, the same from both sides even when the handler is not called. 0
        // means that no row answers the tag.
        int row;
        bool ship, enemy;  // which side's beam calls it
    };
    // Row 10, the ship's shield, is left out because it needs the scene's own shield; it is
    // checked after the loop.
    const Case cases[] = {
        {"Fighter", 1, true, false}, {"Escort", 1, true, false},  {"Snake", 1, true, false},
        {"Special", 2, true, false}, {"Turret", 3, true, false},  {"Tank", 4, true, false},
        {"Tower", 5, true, false},   {"Segment", 6, true, false}, {"Segment7", 7, true, false},
        {"Moon", 8, true, true},     {"Ship", 9, false, true},    {"EnemyShield", 11, true, true},
        {"Tile", 12, true, false},   {"Mark", 13, true, true},    {"Rock", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        bool isShip = std::string(c.object) == "Ship";
        // The ship is the scene's own and must outlive its case, so it is neither spawned nor
        // destroyed here.
        engine::Object& o = isShip ? *manager().player : spawn(c.object, {60, 60, 0});
        engine::RayHit hit = rayOn(colliderOf(o), {60, 60});
        for (bool fromShip : {true, false}) {
            game::LaserRow r = game::dispatchLaserHit(hit, fromShip, true);
            EXPECT_EQ(r.number, c.row);
            EXPECT_EQ(r.called, fromShip ? c.ship : c.enemy)
                << (fromShip ? "the ship's beam" : "an enemy beam");
        }
        if (!isShip) h.world().destroy(o);
        h.frames(1);
    }
    // The ship's shield answers on its own object: the component may sit below the collider's object too.
    engine::Object& shield = *ship().shield;
    // Switched on by hand, object and collider both, without going through ShieldManager.
    shield.setActive(true);
    shield.getComponent<engine::Collider>()->setEnabled(true);
    game::LaserRow r = game::dispatchLaserHit(rayOn(colliderOf(shield), {0, 0}), false, true);
    EXPECT_EQ(r.number, 10);
    EXPECT_TRUE(r.called);
    // The row is found again, but the ship's beam leaves its own shield alone.
    EXPECT_FALSE(game::dispatchLaserHit(rayOn(colliderOf(shield), {0, 0}), true, true).called);

    game::LaserRow bare =
        game::dispatchLaserHit(rayOn(colliderOf(spawn("Bare", {70, 70, 0})), {70, 70}), true, true);
    EXPECT_EQ(bare.number, 1);
    EXPECT_FALSE(bare.called) << "an enemy tag without its component is left alone";
}

TEST_F(LaserBeam, TheShipsBeamHurtsOnceAFrameAndRaisesItsEventOncePerQuarterSecond) {
    LineBasedLaser& l = shipBeam();
    EXPECT_TRUE(l.isShipBeam());
    EXPECT_FALSE(beam().isShipBeam());
    game::EnemyController& e = fighterAbove();
    // The fighter starts with 50 and loses 40 * 0.6 = 24, so it lives through the whole count and
    // the beam never loses its target.
    float life = e.life;
    std::vector<std::uint64_t> events;
    // Frame numbers are kept and not just a count, so that the gaps between events can be
    // measured.
    l.OnLaserHitTriggered.listen(l, [&](engine::RayHit) { events.push_back(h.time().frameCount()); });

    shipLaserOn();
    h.frames(40);
    EXPECT_NEAR(e.life, life - 40 * 0.6f, 1e-3f) << "LaserPlayerBlue_1, every frame";
    // With gaps of 15 or 16 frames, 40 frames hold three events, for example on frames 1, 16 and
    // 31. A fourth could not come before frame 46.
    ASSERT_EQ(events.size(), 3u);
    for (std::size_t i = 1; i < events.size(); ++i) {
        EXPECT_GE(events[i] - events[i - 1], 15u) << "no sooner than 0.25 s";
        EXPECT_LE(events[i] - events[i - 1], 16u);
    }
    // The beam starts at the laser's own height and ends where the fighter's circle begins, 0.3
    // below its centre.
    EXPECT_NEAR(length(l), e.transform().position().y - 0.3f - l.transform().position().y, 1e-3f);

    // Paused: the beam is drawn where it lands, nothing is hurt and no event comes.
    life = e.life;
    std::size_t raised = events.size();
    // Frames go on at time scale 0, so the beam is still updated 30 times; only its effects have
    // to stop.
    h.world().time().setTimeScale(0);
    h.frames(30);
    EXPECT_FLOAT_EQ(e.life, life);
    EXPECT_EQ(events.size(), raised);
    EXPECT_NEAR(length(l), e.transform().position().y - 0.3f - l.transform().position().y, 1e-3f);
    h.world().time().setTimeScale(1);
    h.frames(1);
    EXPECT_LT(e.life, life);
}

TEST_F(LaserBeam, ASwitchOffMidWaitLetsTheNextHitRaiseTheEventAgain) {
    LineBasedLaser& l = shipBeam();
    fighterAbove();
    int events = 0;
    l.OnLaserHitTriggered.listen(l, [&](engine::RayHit) { ++events; });
    shipLaserOn();
    // The first hit raises the event and starts the 0.25 s wait, which is 15 frames long.
    h.frames(2);
    EXPECT_EQ(events, 1);
    ship().LaserShot(false);
    h.frames(1);
    EXPECT_FALSE(l.waitingForTrigger());
    shipLaserOn();
    h.frames(1);
    // Only four frames have passed since the laser first came on, far fewer than 15, so the second
    // event cannot come from the wait running out.
    EXPECT_EQ(events, 2) << "the wait went with the switch-off";
}

TEST_F(LaserBeam, AnEnemyBeamBurnsTheShipOrSparksOnItsShield) {
    engine::Object* carrier = h.world().instantiate(h.world().findTemplate("LaserEnemyBeam"),
                                                    engine::Vec3{position().x, position().y + 4, 0});
    ASSERT_NE(carrier, nullptr);
    // Ten frames cost 25, so the ship is nowhere near dying while the burn is measured.
    setHealth(100);
    h.frames(10);
    EXPECT_NEAR(health(), 100 - 10 * 2.5f, 1e-3f) << "the ship loses 2.5 a frame";

    manager().ResetShield();
    manager().ShieldManager(0, 1);
    // The shield gets one frame to come up, and health is read after it, so a burn in that frame
    // does not count against the shield.
    h.frames(1);
    ASSERT_TRUE(ship().shield->activeSelf());
    float before = health();
    // The sparks come from a pool, so what shows them is a rise in the number of active ones.
    int sparks = activeCount(pool().istanzePrefabHit_Shield_Player);
    h.frames(3);
    EXPECT_FLOAT_EQ(health(), before) << "the shield takes the ray";
    EXPECT_GT(activeCount(pool().istanzePrefabHit_Shield_Player), sparks);
}

TEST_F(LaserBeam, ItTurnsTowardItsTargetAtOnceOrSmoothly) {
    engine::Object& target = h.make("Target");
    // Straight above the beam's start: the full turn from +x is 90 degrees.
    target.transform().setPosition(kBeamAt + engine::Vec3{0, 5, 0});
    struct Case {
        const char* fields;
        float rotation;  // after one frame
    };
    // At once means the whole 90 degrees in one frame. Smoothly means a share of turningRate times
    // the frame time: 3 / 60 of 90 is 4.5 degrees.
    const Case cases[] = {
        {R"("laserRotationEnabled": true)", 90},
        {R"("laserRotationEnabled": true, "lerpLaserRotation": true, "turningRate": 3)", 90 * 3 / 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        LineBasedLaser& l = beam(c.fields);
        l.targetGo = &target;
        h.frames(1);
        EXPECT_NEAR(l.transform().rotation(), c.rotation, 1e-3f);
    }
}

TEST_F(LaserBeam, WhatIsMissingAtRunTimeIsToldOnceAndSkipped) {
    h.log().clear();
    LineBasedLaser& l = beam(R"("useArc": true, "laserRotationEnabled": true)");
    // The references are dropped after the spawn and before the first frame, so the beam finds
    // them gone while it runs.
    l.laserLineRendererArc.reset();
    l.hitSparkParticleSystem.reset();
    ahead("Mark", 5);
    h.frames(20);
    EXPECT_NEAR(length(l), 4.7f, 1e-3f) << "without a target it keeps its own direction";

    // From the ship's side an enemy tag needs its component; the beam still stops on it.
    LineBasedLaser& own = shipBeam();
    // The tag matches and the component is missing: the beam stops on it, and the lack is logged
    // once over 20 frames.
    spawn("Bare", {position().x, position().y + 3, 0});
    shipLaserOn();
    h.frames(20);
    EXPECT_LT(length(own), 3);
    int arcTold = 0, targetTold = 0, sparkTold = 0, componentTold = 0;
    for (const auto& text : h.log().texts()) {
        // Each comparison adds 0 or 1, so these count log lines. A message repeated each frame
        // would give about 20.
        arcTold += text.find("no arc line") != std::string::npos;
        targetTold += text.find("no targetGo") != std::string::npos;
        sparkTold += text.find("no spark") != std::string::npos;
        componentTold += text.find("without its EnemyController") != std::string::npos;
    }
    EXPECT_EQ(arcTold, 1);
    EXPECT_EQ(targetTold, 1);
    EXPECT_EQ(sparkTold, 1);
    EXPECT_EQ(componentTold, 1);
}

TEST_F(LaserBeam, TheBeamGoesOffWithTheLaserModeBeforeAFlyIn) {
    ship().setWeapon(true, false, false, false);
    down(kPad);
    physicsStep();
    ASSERT_TRUE(ship().laser->activeSelf());
    // The finger is still down here, so the laser goes off because of this call and not because of
    // a release.
    manager().ResetPropertyPlayerOutScene();
    EXPECT_FALSE(ship().activeLaser);
    EXPECT_FALSE(ship().laser->activeSelf()) << "the next ship must not fly in showing it";
    up(kPad);
}

}  // namespace
