// The simple shooters: the falling fighter's speed and its one shot; the cycles, rolls, counts and scales of
// the timed shooters; the formation shooter's ray; the side crossers' flight, fire, lifetime and the ship's
// laser (also told by a trail); the aimed shooters and how each finds the ship; the sine-wave flyer's weave;
// two "Enemy_9" shooters never sharing one bullet; and the data that is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/body.h"
#include "engine/render/animator.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/enemies/BulletEnemyHorizontal.h"
#include "game/squadrons/SimpleShooters/AimedShooter.h"
#include "game/squadrons/SimpleShooters/EnemySinusoid.h"
#include "tests/game/enemy_stage_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Spawns shooters from templates built on the spot, steps the stage a frame at a time and stamps
// new bullets with the stage's clock, then judges behaviour by gaps, directions and positions.
// Shooters holds the builder that the tests share; Crossers adds a collision circle and the
// templates for contacts. newlyOut() hands over a bullet once, so a test may call it before its
// loop to drop old ones. Where rolls make the timing random, the tests check bounds and shares
// over long runs. Table rows clear their shooters away before the next row starts.
constexpr double kFrame = 1.0 / 60.0;

// A component fragment pasted into the shooters' templates. It knows both bools, Shot for
// EnemyDoubleShoot and EnemyFifteen and canShot for Enemy_36_Controller, so one animator serves
// them all. The tests read the bool itself through animOn(), not the state it leads to.
const char* kAnimator = R"({"component": "Animator", "fields": {"states": [{"name": "Idle"}, {"name": "On"}],
    "transitions": [{"from": "Idle", "to": "On", "when": ["Shot"]}, {"from": "On", "to": "Idle", "when": ["!Shot"]},
        {"from": "Idle", "to": "On", "when": ["canShot"]}, {"from": "On", "to": "Idle", "when": ["!canShot"]}]}})";

class Shooters : public test::EnemyStage {
protected:
    // A shooter at `at` with two muzzles facing down (one turned a little) and an animator.
    engine::Object& shooter(const std::string& component, const std::string& fields, Vec3 at = {0, 2, 0},
                            const std::string& more = "") {
        // The counter gives each call its own template, S1, S2 and so on, so shooters with
        // different fields never meet under one name within a test.
        std::string name = "S" + std::to_string(++made_);
        // The text in more is pasted straight after the animator, so it must be empty or begin
        // with a comma. The tested component's fields can point at MuzzleA and MuzzleB because
        // both are children in the same template.
        h.world().content().addTemplate(name, R"({"name": ")" + name + R"(", "layer": "Enemy", "components": [
            {"component": "Body", "fields": {"kind": "kinematic"}}, )" +
                                                  std::string(kAnimator) + more + R"(, {"component": ")" +
                                                  component + R"(", "fields": {)" + fields +
                                                  R"(}}], "children": [
            {"name": "MuzzleA", "position": [-0.3, -0.4, 0], "rotation": 180},
            {"name": "MuzzleB", "position": [0.3, -0.4, 0], "rotation": 160}]})");
        return spawn(name, at);
    }
    static bool animOn(engine::Object& o, const char* param) {
        return o.getComponent<engine::render::Animator>()->boolParameter(param);
    }
    int made_ = 0;
};

TEST_F(Shooters, TheFallingFighterGainsFourUnitsASecondEverySecondAndFiresOnceAfterOne) {
    h.world().content().addTemplate("FighterShot", R"({"name": "FighterShot", "rotation": 180})");
    engine::Object& f =
        shooter("AirCraftController", R"("bullet": "FighterShot", "spawnBulletPoint": {"object": "MuzzleA"})",
                {0, 4, 0});
    auto* body = f.getComponent<engine::Body>();
    std::vector<double> shots;
    double t0 = h.time().time();
    struct Mark {
        double at;
        float speed;
    } marks[] = {{1, 4}, {2, 8}, {3, 12}};
    std::size_t next = 0;
    // Runs just past three seconds so that the last mark still falls inside the loop.
    while (h.time().time() - t0 < 3.01) {
        h.frames(1);
        for (engine::Object* b : newlyOut("FighterShot")) {
            shots.push_back(h.time().time() - t0);
            EXPECT_EQ(b->transform().rotation(), 180);
        }
        if (next < 3 && h.time().time() - t0 >= marks[next].at - 1e-6) {
            // The tolerance is what four frames add at 4 units a second each second: 4 × 4 / 60,
            // about 0.27. That allows for a late start but not for a wrong rate: gaining 3 instead
            // of 4 would already read 1 too low at the first mark.
            EXPECT_NEAR(-body->velocity.y, marks[next].speed, 4 * kFrame * 4) << marks[next].at << " s";
            ++next;
        }
    }
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0], 1 + kFrame, 1.5 * kFrame);  // its start comes a frame after it was made
}

// The timed shooters: every gap between two of its shots is one cycle that fires plus some that do not,
// and the share of cycles that fire is the chance.
TEST_F(Shooters, TimedShootersKeepTheirCyclesRollsCountsAndScales) {
    struct Case {
        const char* component;
        std::string fields;
        const char* bullet;
        // For EnemyDoubleShoot two shots are 2.25 s apart with no idle cycle between them, 3.5 s
        // with one and 4.75 s with two.
        double firing, idle;  // cycle lengths, seconds
        double chance;
        std::size_t perShot;
        // A zero x means that the scale is not checked for this row.
        Vec3 scale;
    } cases[] = {
        {"EnemyDoubleShoot",
         R"("pointSpawnBullet": [{"object": "MuzzleA"}, {"object": "MuzzleB"}])",
         "BulletEnemy_1",
         2.25,
         1.25,
         0.3,
         2,
         {0.9f, 0.9f, 0.9f}},
        {"EnemyFifteen",
         R"("typeEnemy": "Enemy_9", "PointSpawnBullet": {"object": "MuzzleB"})",
         "BulletEnemy_2",
         2.5,
         1.5,
         0.5,
         1,
         {0, 0, 0}},
        {"EnemyFifteen",
         R"("typeEnemy": "Enemy_15", "PointSpawnBullet": {"object": "MuzzleB"})",
         "BulletEnemy_2",
         2,
         1.5,
         0.5,
         1,
         {0, 0, 0}},
        // Two volleys a success, 0.5 s apart, at the first of its two points.
        {"Enemy_36_Controller",
         R"("spawnPoints": [{"object": "MuzzleA"}, {"object": "MuzzleB"}], "numberBullet": 1, "canAttack": 40)",
         "BulletEnemy_1",
         3.22,
         2.2,
         0.4,
         1,
         {0.8f, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " " + c.fields);
        engine::Object& s = shooter(c.component, c.fields);
        newlyOut(c.bullet);
        std::vector<double> shots;
        // Ten minutes give enough rolls to judge a share to within 0.1. EnemyDoubleShoot needs
        // 2.25 s for a shot plus on average 0.7 / 0.3 idle cycles of 1.25 s, about 5.2 s in all,
        // which makes some 116 shots.
        double t0 = h.time().time(), span = 600;
        while (h.time().time() - t0 < span) {
            h.frames(1);
            auto fresh = newlyOut(c.bullet);
            if (fresh.empty()) continue;
            EXPECT_EQ(fresh.size(), c.perShot);
            for (engine::Object* b : fresh)
                if (c.scale.x > 0) {
                    EXPECT_EQ(b->transform().localScale(), c.scale);
                }
            shots.push_back(h.time().time() - t0);
        }
        ASSERT_GT(shots.size(), 20u);
        // Enemy_36 fires a second volley half a second after the first: one shot of the cycle.
        std::vector<double> cycles;
        // Measures from the first shot of the latest cycle. The limit of 0.6 s lies between the
        // 0.5 s of a second volley and the shortest firing cycle, 2 s, so shots at 10.0, 10.5 and
        // 13.22 become the two cycles 10.0 and 13.22.
        for (double t : shots)
            if (cycles.empty() || t - cycles.back() > 0.6) cycles.push_back(t);
        int idleCycles = 0;
        for (std::size_t i = 1; i < cycles.size(); ++i) {
            double gap = cycles[i] - cycles[i - 1] - c.firing;
            // Rounds to the nearest whole number of idle cycles. A gap of 4.77 s for
            // EnemyDoubleShoot leaves 2.52 after the firing cycle, and 2.52 / 1.25 rounds to 2.
            long j = std::lround(gap / c.idle);
            EXPECT_GE(j, 0) << "gap " << cycles[i] - cycles[i - 1];
            // Each cycle may end a little late on the frame grid, so the allowance grows with
            // their number: two frames with no idle cycle, six frames (0.1 s) with two.
            EXPECT_NEAR(gap, j * c.idle, (j + 1) * 2 * kFrame) << "gap " << cycles[i] - cycles[i - 1];
            idleCycles += static_cast<int>(j);
        }
        // The shots enclose one gap fewer than their number, and each gap holds one firing cycle.
        // With 101 shots and 233 idle cycles the share is 100 / 333, about 0.3. The casts keep
        // this from being a whole-number division.
        double share =
            static_cast<double>(cycles.size() - 1) / static_cast<double>(cycles.size() - 1 + idleCycles);
        EXPECT_NEAR(share, c.chance, 0.1);
        h.world().destroy(s);
        h.frames(1);
    }
}

TEST_F(Shooters, ShotsLeaveTheWayTheirMuzzlesPointAfterTheAnimationBool) {
    // One roll that always succeeds: the bool goes on, the bullet follows the delay of the kind.
    struct Case {
        const char* component;
        std::string fields;
        const char* param;
        const char* bullet;
        double delay;
    } cases[] = {
        {"EnemyDoubleShoot", R"("pointSpawnBullet": [{"object": "MuzzleB"}])", "Shot", "BulletEnemy_1", 1},
        {"EnemyFifteen", R"("typeEnemy": "Enemy_9", "PointSpawnBullet": {"object": "MuzzleB"})", "Shot",
         "BulletEnemy_2", 1},
        {"EnemyFifteen", R"("typeEnemy": "Enemy_15", "PointSpawnBullet": {"object": "MuzzleB"})", "Shot",
         "BulletEnemy_2", 0.5},
        {"Enemy_36_Controller",
         R"("spawnPoints": [{"object": "MuzzleB"}], "numberBullet": 1, "canAttack": 100)", "canShot",
         "BulletEnemy_1", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        engine::Object& s = shooter(c.component, c.fields);
        newlyOut(c.bullet);
        double on = -1;
        engine::Object* b = nullptr;
        // Forty seconds bound the wait. At the 1.25 s idle cycle and the 0.3 chance of the test
        // above, EnemyDoubleShoot gets around thirty rolls, so a run without a shot is very
        // unlikely.
        for (int f = 0; f < 40 * 60 && !b; ++f) {
            h.frames(1);
            // Keeps the first frame in which the bool shows, so the delay is counted from its rise
            // even if it drops again before the bullet comes.
            if (on < 0 && animOn(s, c.param)) on = h.time().time();
            auto fresh = newlyOut(c.bullet);
            if (!fresh.empty()) b = fresh[0];
        }
        ASSERT_NE(b, nullptr);
        ASSERT_GE(on, 0);
        EXPECT_NEAR(h.time().time() - on, c.delay, 1.5 * kFrame);
        Vec2 d = b->getComponent<game::BulletEnemyHorizontal>()->direction();
        // MuzzleB is turned to 160, so its up axis leans about 0.34 sideways. A bullet simply sent
        // straight down would fail on x.
        Vec2 muzzle = s.findChild("MuzzleB")->transform().up();
        EXPECT_NEAR(d.x, muzzle.x, 1e-4);
        EXPECT_NEAR(d.y, muzzle.y, 1e-4);
        h.world().destroy(s);
        h.frames(1);
    }
}

TEST_F(Shooters, AnEnemyFifteenOfAnotherKindNeverFires) {
    shooter("EnemyFifteen", R"("typeEnemy": "Enemy_12", "PointSpawnBullet": {"object": "MuzzleB"})");
    newlyOut("BulletEnemy_2");
    // At the 1.5 s idle cycle of the other two kinds this is about twenty rolls. With their chance
    // of one half, silence by luck would be about one in a million.
    h.seconds(30);
    EXPECT_TRUE(newlyOut("BulletEnemy_2").empty());
}

TEST_F(Shooters, TwoEnemy9ShootersNeverShareOneBullet) {
    // Made in one frame, they roll in the same frames; a bullet taken at the roll and held through the
    // wait would be placed by both, one shot lost.
    engine::Object& a = shooter(
        "EnemyFifteen", R"("typeEnemy": "Enemy_9", "PointSpawnBullet": {"object": "MuzzleA"})", {-2, 2, 0});
    engine::Object& b = shooter(
        "EnemyFifteen", R"("typeEnemy": "Enemy_9", "PointSpawnBullet": {"object": "MuzzleA"})", {2, 2, 0});
    newlyOut("BulletEnemy_2");
    int raised = 0, out = 0, together = 0;
    bool wasA = false, wasB = false;
    for (int f = 0; f < 120 * 60; ++f) {
        h.frames(1);
        bool nowA = animOn(a, "Shot"), nowB = animOn(b, "Shot");
        // Counts the rises, not the frames in which a bool is on. The was-values may therefore
        // change only after both this count and the next one are taken.
        raised += (nowA && !wasA) + (nowB && !wasB);
        together += nowA && !wasA && nowB && !wasB;
        wasA = nowA;
        wasB = nowB;
        out += static_cast<int>(newlyOut("BulletEnemy_2").size());
    }
    // Without rises in the same frame, the equality below would say nothing about sharing.
    EXPECT_GT(together, 3);
    // Two shooters placing the same bullet would bring out one for two rises, and out would fall
    // behind raised.
    EXPECT_EQ(out, raised);
}

TEST_F(Shooters, TheFormationShooterFiresOnlyAlongItsDownAxisWithinSixUnits) {
    h.world().content().addTemplate("FormationShot", R"({"name": "FormationShot"})");
    struct Case {
        const char* what;
        float rotation;
        Vec3 shipAt;  // the muzzle is at (−0.3, −0.4) from the shooter at (0, 2)
        bool fires;
    } cases[] = {
        {"straight below, 5.5 away", 0, {-0.3f, -3.9f, 0}, true},
        {"straight below, 6.5 away", 0, {-0.3f, -4.9f, 0}, false},
        {"below but aside", 0, {1.2f, -2, 0}, false},
        {"turned a quarter, ship on its down axis", 90, {3, 1.7f, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ship().transform().setPosition(c.shipAt);
        // The data asks for a _range of 20, yet a ship 6.5 away must draw no fire, so the reach of
        // six units does not come from this field.
        engine::Object& s =
            shooter("EnemyFormation",
                    R"("enemyBullet": "FormationShot", "pointSpawnBullet": {"object": "MuzzleA"},
                                       "_range": 20)",
                    {0, 2, 0});
        // The muzzle turns with its shooter: its offset (−0.3, −0.4) becomes (0.4, −0.3) at 90
        // degrees, which puts it at (0.4, 1.7). Its shooter's down axis then points along +x,
        // straight at the ship at (3, 1.7), 2.6 away.
        s.transform().setRotation(c.rotation);
        engine::Object& muzzle = *s.findChild("MuzzleA");
        std::vector<double> shots;
        double t0 = h.time().time();
        // Long enough for the three shots asked for below: 1.7 s to the first and at most 3.5 s to
        // each of the next two make 8.7 s.
        while (h.time().time() - t0 < 12) {
            h.frames(1);
            for (engine::Object* b : newlyOut("FormationShot")) {
                shots.push_back(h.time().time() - t0);
                // FormationShot has no components to move it, so it can still be compared with the
                // muzzle after the frame that brought it out.
                EXPECT_LT(
                    engine::distance(b->transform().position().xy(), muzzle.transform().position().xy()),
                    1e-4);
            }
        }
        if (!c.fires) {
            EXPECT_TRUE(shots.empty());
        } else {
            ASSERT_GE(shots.size(), 3u);
            // Ready after 0.5 s: the ray finds the ship at once, the bullet comes 1.2 s later.
            EXPECT_NEAR(shots[0], 0.5 + 1.2, 3 * kFrame);
            for (std::size_t i = 1; i < shots.size(); ++i) {
                EXPECT_GE(shots[i] - shots[i - 1], 1 - kFrame);
                EXPECT_LE(shots[i] - shots[i - 1], 3.5 + 2 * kFrame);
            }
        }
        h.world().destroy(s);
        for (engine::Object* o : live("FormationShot"))
            h.world().destroy(*o);
        h.frames(1);
        newlyOut("FormationShot");
    }
}

class Crossers : public Shooters {
protected:
    engine::Object& crosser(const char* kind, Vec3 at, const std::string& more = "") {
        // The speed of 5 differs from the 2 units a second that the flight test expects, so a
        // crosser that took its speed from the data would fail there.
        return shooter(kind, R"("speed": 5, "Explosion": "CrosserBoom", "Bullet": "CrosserShot",
                                "SpawnsBullet": [{"object": "MuzzleA"}, {"object": "MuzzleB"}])",
                       at, R"(, {"component": "Circle", "fields": {"radius": 0.4, "trigger": true}})" + more);
    }
    void SetUp() override {
        h.world().content().addTemplate("CrosserShot", R"({"name": "CrosserShot"})");
        h.world().content().addTemplate("CrosserBoom", R"({"name": "CrosserBoom"})");
        // The tag is what the contact tests turn on. The Stone further down has the same layer, a
        // kinematic body and a trigger circle too, but another tag, and leaves the crosser flying.
        h.world().content().addTemplate("Beam", R"({"name": "Beam", "tag": "PlayerLaser", "layer": "Player",
            "components": [{"component": "Body", "fields": {"kind": "kinematic"}},
                {"component": "Circle", "fields": {"radius": 0.2, "trigger": true}}]})");
    }
};

TEST_F(Crossers, EachFliesItsWayAtTwoFiresTwiceASecondFromItsFirstAndIsGoneAfterSix) {
    struct Case {
        const char* kind;
        // Sign of the flight along x: EnemyHorizontalLeft moves towards positive x and
        // EnemyHorizontalRight towards negative x.
        float way;
    } cases[] = {{"EnemyHorizontalLeft", 1}, {"EnemyHorizontalRight", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::Object& o = crosser(c.kind, {0, 3, 0});
        // This reference empties when the crosser is destroyed, while the plain reference o would
        // dangle. Once the crosser may be gone, ask alive before touching o.
        engine::Ref<engine::Object> alive = &o;
        newlyOut("CrosserShot");
        std::vector<double> volleys;
        double t0 = h.time().time();
        h.frames(1);
        // Taken after the first frame, so that the start does not shorten the measured second.
        float x1 = o.transform().position().x;
        h.seconds(1);
        EXPECT_NEAR(o.transform().position().x - x1, c.way * 2, 1e-3) << "2 a second, whatever the data said";
        while (alive && h.time().time() - t0 < 8) {
            auto fresh = newlyOut("CrosserShot");
            if (!fresh.empty()) {
                EXPECT_EQ(fresh.size(), 2u);
                volleys.push_back(h.time().time() - t0);
                // Turned as the muzzles are.
                float r0 = fresh[0]->transform().rotation(), r1 = fresh[1]->transform().rotation();
                // The two bullets of a volley may be handed over in either order.
                EXPECT_TRUE((r0 == 180 && r1 == 160) || (r0 == 160 && r1 == 180));
            }
            h.frames(1);
        }
        double gone = h.time().time() - t0;
        EXPECT_FALSE(alive);
        EXPECT_NEAR(gone, 1.0 / 60 + 6, 2 * kFrame) << "six seconds after its first frame";
        // Volleys every 0.5 s from 1 s to 5.5 s make ten before the crosser goes at six; asking
        // for nine leaves one to spare.
        ASSERT_GE(volleys.size(), 9u);
        EXPECT_NEAR(volleys[0], 1 + kFrame, 2 * kFrame);
        for (std::size_t i = 1; i < volleys.size(); ++i)
            EXPECT_NEAR(volleys[i] - volleys[i - 1], 0.5, 1.5 * kFrame);
        for (engine::Object* b : live("CrosserShot"))
            h.world().destroy(*b);
        h.frames(1);
    }
}

TEST_F(Crossers, TheShipsLaserBlowsACrosserUpAndGoesWithItUnlessItIsTheShipsOwn) {
    struct Case {
        const char* what;
        bool ofTheShip, pooled;
        bool laserDestroyed;
    } cases[] = {{"a loose laser object", false, false, true},
                 {"the ship's own laser", true, false, false},
                 {"a pooled object", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object& o = crosser("EnemyHorizontalRight", {1, 1, 0});
        engine::Ref<engine::Object> alive = &o;
        h.frames(1);
        engine::Object* parent = c.ofTheShip ? &ship() : c.pooled ? h.world().find("PoolObject") : nullptr;
        // Spawned about 2 units aside, well beyond the joined radii of 0.4 and 0.2, and moved onto
        // the crosser only after it has its parent. The contact thus finds a beam that already
        // belongs to the ship or the pool.
        engine::Object& beam = spawn("Beam", {3, 1, 0});
        if (parent) beam.setParent(parent);
        engine::Ref<engine::Object> laser = &beam;
        beam.transform().setPosition(o.transform().position());
        physicsStep();
        h.frames(1);
        EXPECT_FALSE(alive);
        EXPECT_EQ(live("CrosserBoom").size(), 1u);
        EXPECT_EQ(!laser, c.laserDestroyed);
        if (laser) {
            EXPECT_EQ(beam.activeSelf(), !c.pooled) << "a pooled object goes back to its pool";
        }
        for (engine::Object* b : live("CrosserBoom"))
            h.world().destroy(*b);
        // A loose laser is gone by now and beam would dangle, so the reference is asked first.
        if (laser) h.world().destroy(beam);
        h.frames(1);
    }
}

TEST_F(Crossers, OtherContactsLeaveItFlying) {
    engine::Object& o = crosser("EnemyHorizontalLeft", {-1, 1, 0});
    engine::Ref<engine::Object> alive = &o;
    // Placed right on the crosser, so the two overlap from the start and only the kind of contact
    // can spare it.
    h.world().content().addTemplate("Stone", R"({"name": "Stone", "tag": "Meteor", "layer": "Player",
        "components": [{"component": "Body", "fields": {"kind": "kinematic"}},
            {"component": "Circle", "fields": {"radius": 0.3, "trigger": true}}]})");
    spawn("Stone", {-1, 1, 0});
    h.seconds(0.5);
    EXPECT_TRUE(alive);
    EXPECT_TRUE(live("CrosserBoom").empty());
}

TEST_F(Crossers, ATrailOfTheShipsLaserCrossingItCountsAsATouch) {
    h.world().content().addTemplate("LaserTrail", R"({"name": "LaserTrail", "tag": "PlayerLaser",
        "layer": "Player", "components": [{"component": "Body", "fields": {"kind": "kinematic"}},
            {"component": "Circle", "fields": {"radius": 0.05, "trigger": true}},
            {"component": "TrailCollider2D", "fields": {"lifeTime": 2, "widthStart": 1.4, "widthEnd": 1.4}}]})");
    engine::Object& o = crosser("EnemyHorizontalRight", {0, 1, 0});
    engine::Ref<engine::Object> alive = &o;
    h.frames(1);
    // The trail sweeps across the crosser's path from below, its head never touching it.
    engine::Object& t = spawn("LaserTrail", {-0.2f, -1, 0});
    // The head passes at x −0.2, 0.7 from the crosser held at 0.5, while their radii add up to
    // only 0.45. The trail is 1.4 wide and reaches 0.7 to each side, as far as the crosser's
    // centre. Rising 0.2 a frame from −1, the head draws level with the crosser after ten frames.
    for (int f = 0; f < 40 && alive; ++f) {
        t.transform().setPosition(Vec3{-0.2f, -1 + 0.2f * static_cast<float>(f), 0});
        // Put back every frame, because its own flight towards negative x would carry it to the
        // head.
        o.transform().setPosition(Vec3{0.5f, 1, 0});
        h.frames(1);
    }
    EXPECT_FALSE(alive);
    EXPECT_EQ(live("CrosserBoom").size(), 1u);
}

TEST_F(Shooters, AimedShootersFireAtTheShipOnTheirPeriodAndFindItTheirOwnWay) {
    // A bullet speed of 0 keeps the shot where it was placed, so the expected direction can be
    // worked out from its own position.
    h.world().content().addTemplate("AimedShot", R"({"name": "AimedShot", "components": [
        {"component": "BulletEnemyHorizontal", "fields": {"speedBullet": 0}}]})");
    struct Case {
        const char* component;
        const char* muzzles;
        const char* shipName;
        std::size_t perShot;  // 0: it never finds the ship
    } cases[] = {
        {"EnemyShout",
         R"("PointSpawnBullet1": {"object": "MuzzleA"}, "PointSpawnBullet2": {"object": "MuzzleB"})",
         "Player", 2},
        {"EnemyShout",
         R"("PointSpawnBullet1": {"object": "MuzzleA"}, "PointSpawnBullet2": {"object": "MuzzleB"})", "Ship",
         0},
        {"EnemySingleShoot", R"("PointSpawnBullet": {"object": "MuzzleA"})", "Player", 1},
        {"EnemySingleShoot", R"("PointSpawnBullet": {"object": "MuzzleA"})", "Ship", 1},
    };
    engine::Object& s = ship();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " at a ship named " + c.shipName);
        // Only the name changes between rows. EnemyShout holds its fire at a ship named "Ship", so
        // it goes by the name, while EnemySingleShoot fires under either name.
        s.setName(engine::Name(c.shipName));  // tagged "Player" all along
        engine::Object& o = shooter(c.component, std::string(c.muzzles) +
                                                     R"(, "EnemyBullet": "AimedShot", "shotRange": [0.7, 0.9],
                                                        "invokeRepeatRange": [0.3, 0.5])");
        auto* a = o.getComponent<game::AimedShooter>();
        // The period has been drawn from shotRange by the time the shooter is spawned, and
        // invokeRepeat is the wait before the first volley. Reading both from the component lets
        // random times be checked to a frame and a half.
        EXPECT_GE(a->shot, 0.7f);
        EXPECT_LE(a->shot, 0.9f);
        std::vector<double> volleys;
        double t0 = h.time().time();
        while (h.time().time() - t0 < 4) {
            h.frames(1);
            auto fresh = newlyOut("AimedShot");
            if (fresh.empty()) continue;
            volleys.push_back(h.time().time() - t0);
            EXPECT_EQ(fresh.size(), c.perShot);
            for (engine::Object* b : fresh) {
                Vec2 want = (s.transform().position().xy() - b->transform().position().xy()).normalized();
                Vec2 d = b->getComponent<game::BulletEnemyHorizontal>()->direction();
                EXPECT_NEAR(d.x, want.x, 1e-4);
                EXPECT_NEAR(d.y, want.y, 1e-4);
            }
        }
        if (c.perShot == 0) {
            EXPECT_TRUE(volleys.empty());
        } else {
            // The slowest draw still fits into the four seconds: 0.5 s of waiting and two periods
            // of 0.9 s put the third volley at 2.3 s.
            ASSERT_GE(volleys.size(), 3u);
            EXPECT_NEAR(volleys[0], a->invokeRepeat + kFrame, 1.5 * kFrame);
            for (std::size_t i = 1; i < volleys.size(); ++i)
                EXPECT_NEAR(volleys[i] - volleys[i - 1], a->shot, 1.5 * kFrame);
        }
        h.world().destroy(o);
        for (engine::Object* b : live("AimedShot"))
            h.world().destroy(*b);
        h.frames(1);
        newlyOut("AimedShot");
    }
    s.setName(engine::Name("Player"));
}

TEST_F(Shooters, EnemyPathAimsABossBulletAtTheShipNowAndThen) {
    engine::Object& o = shooter("EnemyPath", R"("_PointSpawnBullet": {"object": "MuzzleA"})", {2, 3, 0});
    newlyOut("BossBullet_1");
    std::vector<double> shots;
    double t0 = h.time().time();
    while (h.time().time() - t0 < 200) {
        h.frames(1);
        for (engine::Object* b : newlyOut("BossBullet_1")) {
            shots.push_back(h.time().time() - t0);
            // The aim is measured from the muzzle, which lies at (2 − 0.3, 3 − 0.4) = (1.7, 2.6),
            // and not from the shooter's own centre.
            Vec2 want = (ship().transform().position().xy() - Vec2{1.7f, 2.6f}).normalized();
            Vec2 d = b->getComponent<game::BulletEnemyHorizontal>()->direction();
            EXPECT_NEAR(d.x, want.x, 1e-3);
            EXPECT_NEAR(d.y, want.y, 1e-3);
            // The muzzle is turned by 180, yet the bullet keeps 0: its way lies in its direction,
            // not in its rotation.
            EXPECT_EQ(b->transform().rotation(), 0);
        }
    }
    // A pass every 1.5 to 6.5 s (about 50 in all), a 30 to 49 % roll in each.
    EXPECT_GT(shots.size(), 8u);
    // Fifty passes at 30 to 49 % make about 15 to 25 shots; the two bounds leave room for luck on
    // either side.
    EXPECT_LT(shots.size(), 30u);
    // Only a lower bound holds for a gap, the shortest pass, since failed rolls can stretch it to
    // any length.
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_GE(shots[i] - shots[i - 1], 1.5 - kFrame);
    (void)o;
}

TEST_F(Shooters, TheSineFlyerWeavesAcrossItsOwnDownAxis) {
    struct Case {
        // A straight fall, a plain weave, half the amplitude at twice the frequency, and a weave
        // turned by a quarter, where down becomes +x and sideways +y.
        float rotation, amplitude, frequency;
    } cases[] = {{0, 0, 1}, {0, 1, 1}, {0, 0.5f, 2}, {90, 1, 1}};
    ship().transform().setPosition(Vec3{0, 0.5f, 0});  // right in its way: the chase is never started
    for (const Case& c : cases) {
        SCOPED_TRACE("rotation " + std::to_string(c.rotation) + " amplitude " + std::to_string(c.amplitude));
        engine::Object& o = shooter(
            "EnemySinusoid", R"("speed": 1.5, "attack": [4, 4], "speedAttack": [2, 2], "numSpawnPoint": 1,
                                        "_PointSpawn": [{"object": "MuzzleA"}, {"object": "MuzzleB"}])",
            {0, 2, 0});
        o.transform().setRotation(c.rotation);
        auto* s = o.getComponent<game::EnemySinusoid>();
        // Must be written before the first frame runs, since that frame already moves the flyer
        // along the sine.
        s->sinAmplitude = c.amplitude;  // as the sine pack writes them
        s->sinFrequency = c.frequency;
        Vec2 down = -o.transform().up(), right = o.transform().right();
        Vec2 from{0, 2};
        // Its clock starts in its first frame, which already moves it.
        for (int f = 1; f <= 150; ++f) {
            h.frames(1);
            float t = static_cast<float>(f) / 60.0f;
            // With amplitude and frequency 1 the flyer is a full unit aside and 1.5 down after one
            // second, back on its axis after two, and on the other side when the 150 frames end at
            // 2.5 s.
            Vec2 want = from + down * (1.5f * t) +
                        right * (c.amplitude * std::sin(t * c.frequency * 0.5f * engine::kPi));
            // An ASSERT here stops at the first frame off the path instead of reporting every
            // later one too.
            ASSERT_NEAR(o.transform().position().x, want.x, 1e-3) << "frame " << f;
            ASSERT_NEAR(o.transform().position().y, want.y, 1e-3) << "frame " << f;
        }
        EXPECT_FALSE(s->sinMove);
        h.world().destroy(o);
        h.frames(1);
    }
}

TEST_F(Shooters, TheSineFlyerFiresFromItsFirstPointsOnly) {
    engine::Object& o = shooter("EnemySinusoid", R"("numSpawnPoint": 1,
        "_PointSpawn": [{"object": "MuzzleA"}, {"object": "MuzzleB"}])");
    newlyOut("BulletEnemyCircleBiColor_Red");
    int shots = 0;
    for (int f = 0; f < 60 * 60; ++f) {
        h.frames(1);
        for (engine::Object* b : newlyOut("BulletEnemyCircleBiColor_Red")) {
            ++shots;
            // The two muzzles are 0.6 apart, so a bullet from the second point would miss this
            // limit by far.
            EXPECT_LT(engine::distance(b->transform().position().xy(),
                                       o.findChild("MuzzleA")->transform().position().xy()),
                      1e-3);
            EXPECT_EQ(b->transform().rotation(), 0);
        }
    }
    // A pass every 1.5 to 3 s, a 20 % roll each: about 5 in a minute.
    EXPECT_GT(shots, 1);
    EXPECT_LT(shots, 14);
}

TEST_F(Shooters, BadShooterDataIsRefusedNamingTheField) {
    struct Case {
        const char* component;
        // The rows ask for more points than are listed (3 of 2, 2 of 1), begin shotRange at 0 or
        // below, or list no points. The range sets the time between volleys, so its lower end
        // alone is enough for a refusal, even with an upper end of 1.
        const char* fields;
        const char* says;
    } cases[] = {
        {"EnemySinusoid",
         R"("numSpawnPoint": 3, "_PointSpawn": [{"object": "MuzzleA"}, {"object": "MuzzleB"}])",
         "numSpawnPoint"},
        {"Enemy_36_Controller", R"("numberBullet": 2, "spawnPoints": [{"object": "MuzzleA"}])",
         "numberBullet"},
        {"EnemyShout", R"("EnemyBullet": "CrosserShot", "shotRange": [0, 1], "invokeRepeatRange": [1, 1],
            "PointSpawnBullet1": {"object": "MuzzleA"}, "PointSpawnBullet2": {"object": "MuzzleB"})",
         "shotRange"},
        {"EnemySingleShoot",
         R"("EnemyBullet": "CrosserShot", "shotRange": [-1, 1], "invokeRepeatRange": [1, 1],
            "PointSpawnBullet": {"object": "MuzzleA"})",
         "shotRange"},
        {"EnemyDoubleShoot", R"("pointSpawnBullet": [])", "pointSpawnBullet"},
    };
    // Gives the bullet named in the EnemyShout and EnemySingleShoot rows a template, so that their
    // shotRange is left as the reason to refuse them. The one of the same name in Crossers is not
    // set up for this fixture.
    h.world().content().addTemplate("CrosserShot", R"({"name": "CrosserShot"})");
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "Bad" + std::to_string(++n);
        // Both muzzles are present in every row, so the object references have a child to point at
        // and no row is refused for lack of one.
        std::string e = refusal(name, R"({"name": ")" + name + R"(", "components": [{"component": ")" +
                                          c.component + R"(", "fields": {)" + c.fields + R"(}}],
            "children": [{"name": "MuzzleA"}, {"name": "MuzzleB"}]})");
        EXPECT_NE(e.find(name), std::string::npos) << c.component << ": " << e;
        EXPECT_NE(e.find(c.says), std::string::npos) << c.component << ": " << e;
    }
}

}  // namespace
