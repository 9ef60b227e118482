// The vertical divers: the first gate failing before the ship is found, the gate's chance, band and sideways
// test, the flight and the facing, each attack's shots and timings, the chain without a ship, removal below
// the view and the refused templates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/squadrons/EnemyVerticalType_10/VerticalDiver.h"
#include "game/squadrons/SquadronKit.h"
#include "tests/game/squadrons/vertical_stage_fixture.h"

namespace {

using engine::Vec3;
using game::VerticalDiver;

// Adds to the vertical stage what these tests share: a bolt template, a way to make a diver of a
// given kind, the fields that kind needs, and a wait for its attack. The diver's behaviour is
// stepped with h.frames, 60 frames to the second.
class Divers : public test::VerticalStage {
protected:
    Divers() {
        // Registered before any diver is made, because fieldsOf names TestBolt as the bullet of
        // the 39_40 and 46_47 kinds. With speedBullet 0 the bolt gets no speed of its own.
        h.world().content().addTemplate("TestBolt",
                                        R"({"name": "TestBolt", "tag": "EnemyShot", "layer": "Enemy",
            "components": [{"component": "Body", "fields": {"kind": "kinematic"}},
            {"component": "Circle", "fields": {"radius": 0.1, "trigger": true}},
            {"component": "BulletEnemyHorizontal", "fields": {"speedBullet": 0, "canVertical": true}}]})");
    }

    // The default place is above the ship, which the gate cases put at y -2, and off to one side
    // of it, so a diver that faces the ship gets a rotation other than 0.
    engine::Object& diver(const std::string& kind, const std::string& fields, Vec3 at = {0.5f, 2, 0}) {
        return enemy(kind, fields, at);
    }
    // What a kind needs, with two muzzle points and its suffix (28, 36, 39_40, ...) on their names.
    static std::string fieldsOf(const std::string& kind, int numBullet = 2, float speed = 0) {
        std::string n = std::to_string(numBullet), v = std::to_string(speed);
        // This kind has neither numBullet nor suffixed names, so it returns early and the
        // numBullet argument has no effect on it.
        if (kind == "Enemy_48_49_Vertical_Type10")
            return R"("speed": )" + v + R"(, "gun": [{"object": "GunA"}, {"object": "GunB"}])";
        // Cuts the suffix out between "Enemy_" (6 characters) and "_Vertical". For
        // Enemy_39_40_Vertical_Type10 the find gives 11, so 5 characters from position 6 are
        // taken: 39_40. The field names below are built from it, so a kind without "_Vertical" in
        // its name would not work here.
        std::string s = kind.substr(6, kind.find("_Vertical") - 6);
        std::string f = R"("numBullet": )" + n + R"(, "speed_)" + s + R"(": )" + v + R"(, "pointSpawn_)" + s +
                        R"(": [{"object": "M0"}, {"object": "M1"}])";
        if (s == "37" || s == "39_40")
            f += R"(, "effectSpawnLaser": {"object": "Glow"}, "laser_)" + s + R"(": {"object": "Laser"})";
        // 39_40 gets both the laser fields and a bullet template, while 37 gets the laser alone
        // and 46_47 the bullet alone.
        if (s == "39_40" || s == "46_47") f += R"(, "bullet_)" + s + R"(": "TestBolt")";
        return f;
    }

    // Frames from the diver's start until its attack is on (and, where given, by the routine named), or -1.
    int framesToAttack(engine::Object& e, const char* routine = nullptr, double seconds = 120) {
        // Taken by reference and dereferenced at once, so the object must carry a VerticalDiver
        // and must stay alive for the whole wait.
        auto& d = *e.getComponent<VerticalDiver>();
        for (int f = 0; f < seconds * 60; ++f) {
            // Looked at before the frame is stepped, so a diver already attacking gives 0. The
            // return comes on the first frame the attack is seen, which lets callers take now()
            // right afterwards as the attack's start. Kinds with two attacks need the routine's
            // name, or either attack would end the wait.
            if (d.canAttak && (!routine || d.isRoutineRunning(routine))) return f;
            h.frames(1);
        }
        // Callers assert that the result is at least 0, so an attack that never comes stops the
        // test before any timing is measured.
        return -1;
    }
};

TEST_F(Divers, TheFirstGateFailsBeforeTheShipIsFoundSoTheFirstAttackComesLater) {
    struct Case {
        const char* kind;
        double retry;     // 28, 29 and 30 retry exactly this often; 36 at least this late
        bool exactSteps;  // attacks only ever begin on multiples of the retry
    } cases[] = {{"Enemy_28_Vertical", 1.5, true},
                 {"Enemy_29_Vertical", 1.5, true},
                 {"Enemy_36_Vertical_T10", 3.25, false}};
    for (const Case& c : cases) {
        // Larger than any frame count the wait can return, so the first seed's result always
        // replaces it.
        int earliest = 1 << 30;
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            // Reseeded before the diver is made, so its draws from the start on are the same in
            // every run of the test. Eight seeds give some runs that win the first retry and some
            // that may need more.
            engine::random().reseed(seed);
            engine::Object& e = diver(c.kind, fieldsOf(c.kind));
            h.frames(1);  // the start step: the first run opens its gate before any frame step found the ship
            int f = framesToAttack(e, nullptr, 30);
            ASSERT_GE(f, 0) << c.kind << " never attacked";
            // One frame of slack on the retry: 1.5 s allows 89 frames or more, 3.25 s allows 194
            // or more.
            EXPECT_GE(f, c.retry * 60 - 1) << c.kind;
            if (c.exactSteps) {
                // The wait in units of the retry, which must be close to a whole number. At 1.5 s
                // a unit is 90 frames, so frame 181 gives 2.01 and passes, while frame 100 gives
                // 1.11 and fails. The 0.05 leaves about four frames either way.
                double steps = f / (c.retry * 60);
                EXPECT_NEAR(steps, std::round(steps), 0.05) << c.kind << " attacked at frame " << f;
            }
            earliest = std::min(earliest, f);
            h.world().destroy(e);
            h.frames(1);
        }
        if (c.exactSteps) {
            EXPECT_NEAR(earliest, 90, 1) << c.kind;  // some run attacks at the first retry
        }
    }
}

// The gate is called directly rather than waited for. Each seed is played twice, once here to
// predict the answer and once by the gate, so the test also fixes the order and number of draws
// before the roll.
TEST_F(Divers, TheGateDrawsItsChanceThenWantsTheShipTheRollAndTheBand) {
    struct Case {
        const char* what;
        const char* kind;
        Vec3 at;
        // acrossTheView is handed to the gate and turns on its sideways test. At x 2.9 the same
        // diver can open the gate without it but never with it.
        bool colliderOn, acrossTheView;
        int low, high;  // the chance range; 0: the gate never opens
    } cases[] = {
        {"in the band", "Enemy_46_47_Vertical_Type10", {0.5f, 2, 0}, true, false, 30, 49},
        {"48_49 in the band", "Enemy_48_49_Vertical_Type10", {0.5f, 2, 0}, true, false, 40, 59},
        {"level with the ship", "Enemy_46_47_Vertical_Type10", {0.5f, -2, 0}, true, false, 0, 0},
        {"below the ship", "Enemy_46_47_Vertical_Type10", {0.5f, -3, 0}, true, false, 0, 0},
        {"above the view", "Enemy_46_47_Vertical_Type10", {0.5f, 5.2f, 0}, true, false, 0, 0},
        {"the ship's collider off", "Enemy_46_47_Vertical_Type10", {0.5f, 2, 0}, false, false, 0, 0},
        {"the laser inside the sides", "Enemy_37_Vertical_Type10", {2.7f, 2, 0}, true, true, 30, 49},
        {"the laser past a side", "Enemy_37_Vertical_Type10", {2.9f, 2, 0}, true, true, 0, 0},
        {"shots past a side", "Enemy_37_Vertical_Type10", {2.9f, 2, 0}, true, false, 30, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Its speed is 0 and no frame passes during the seed loop, so all 300 calls see the diver
        // in the same place.
        engine::Object& e = diver(c.kind, fieldsOf(c.kind), c.at);
        h.frames(1);  // a frame step finds the ship and the top of the view
        // Switched after the frame, so the ship has been found and the collider alone decides that
        // case.
        shipCollider(c.colliderOn);
        auto& d = *e.getComponent<VerticalDiver>();
        int opened = 0;
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            // What the gate draws: the chance first, then the roll.
            engine::random().reseed(seed);
            int chance = engine::random().range(c.low, c.high);
            // The chance is a percentage: a draw of 40 wins when the roll is below 0.4. Where the
            // range is 0 to 0 this result is not used, since the expectation is false for every
            // seed.
            bool rollWins = engine::random().value() < chance / 100.0f;
            // Puts the generator back to where the prediction began. Without it the gate would
            // draw the next numbers in the stream and the two answers would not match.
            engine::random().reseed(seed);
            bool open = d.gate(c.acrossTheView);
            EXPECT_EQ(open, c.high > 0 && rollWins) << "seed " << seed;
            opened += open;
        }
        if (c.high > 0) {
            // Guards against a gate that hardly opens. The lowest chance is 30 in 100, about 90
            // openings in 300 seeds, so 60 leaves wide room.
            EXPECT_GT(opened, 60);
        }
        // The cases share one ship, so a collider left off would keep the gate shut in the next
        // case.
        shipCollider(true);
        h.world().destroy(e);
        h.frames(1);
    }
}

TEST_F(Divers, TheyFlyDownTheirOwnAxisAndFaceTheShipOnlyInTheBandWhileAttacking) {
    struct Case {
        const char* what;
        Vec3 at;
        bool attacking, colliderOn;
        bool faces;
    } cases[] = {{"not attacking", {1, 2, 0}, false, true, false},
                 {"attacking above the ship", {1, 2, 0}, true, true, true},
                 {"attacking below the ship", {1, -3, 0}, true, true, false},
                 {"attacking above the view", {1, 5.2f, 0}, true, true, false},
                 {"attacking, the ship's collider off", {1, 2, 0}, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shipCollider(c.colliderOn);
        // Speed 3 makes a step of 3 / 60 = 0.05 units a frame.
        engine::Object& e =
            diver("Enemy_46_47_Vertical_Type10", fieldsOf("Enemy_46_47_Vertical_Type10", 0, 3), c.at);
        auto& d = *e.getComponent<VerticalDiver>();
        h.frames(1);
        // Set by hand so that the facing is tested without waiting for the gate, and after the
        // first frame so that the diver has started and found the ship.
        d.canAttak = c.attacking;
        h.frames(1);
        // It turns after its step, from where the step took it.
        float faced = game::squadron::facingAngle(ship().transform().position() - e.transform().position());
        EXPECT_NEAR(e.transform().rotation(), c.faces ? faced : 0, 1e-3);
        if (c.faces) {
            // If the ship were straight in line, the facing angle would be 0 and the check above
            // would pass for a diver that never turned.
            EXPECT_NE(faced, 0);
        }
        // The next step goes along the down axis it was left with, then it is upright again.
        Vec3 before = e.transform().position();
        // Read before the next frame, because that frame also sets the diver upright. Read
        // afterwards, it would be plain down and would hide a slanted step.
        engine::Vec2 down = -e.transform().up();
        d.canAttak = false;
        h.frames(1);
        engine::Vec2 moved = (e.transform().position() - before).xy();
        EXPECT_NEAR(moved.x, down.x * 3 / 60, 1e-4);
        EXPECT_NEAR(moved.y, down.y * 3 / 60, 1e-4);
        EXPECT_FLOAT_EQ(e.transform().rotation(), 0);
        shipCollider(true);
        h.world().destroy(e);
        h.frames(1);
    }
}

// This kind moves in the fixed physics step of 0.02 s, not once a frame. At 60 frames a second
// some frames hold no physics step, and on those it must stay where it is.
TEST_F(Divers, The48_49StepsWithThePhysics) {
    shipCollider(false);  // no attack, so no facing: straight down
    engine::Object& e =
        diver("Enemy_48_49_Vertical_Type10", fieldsOf("Enemy_48_49_Vertical_Type10", 0, 2), {1, 2, 0});
    h.frames(1);
    std::vector<float> steps;
    float y = e.transform().position().y;
    for (int f = 0; f < 30; ++f) {
        double t = h.time().fixedTime();
        h.frames(1);
        // The physics steps within this frame, from how far the fixed clock moved. Rounding is
        // needed because the difference of two clock readings can fall just under 0.02, which a
        // plain cast would turn into 0.
        int physics = static_cast<int>(std::lround((h.time().fixedTime() - t) / 0.02));
        float now = e.transform().position().y;
        // At speed 2 a physics step is 0.04 units. A diver moved by the frame would go 0.033 units
        // every time, which fails on frames with one step and on frames with none.
        EXPECT_NEAR(y - now, physics * 2 * 0.02f, 1e-4) << "frame " << f;
        y = now;
    }
}

// Adds no members. It gives the attack tests a suite name of their own on the same stage and
// helpers.
class DiverAttacks : public Divers {};

TEST_F(DiverAttacks, VolleysFromEveryPointWithTheirBool) {
    struct Case {
        const char* kind;
        const char* bullet;
        const char* shotBool;
        double boolOn, firstVolley, boolOff;  // seconds into the attack
    } cases[] = {
        {"Enemy_28_Vertical", "Bullet_Mini_Boss_1", "Shot_28", 1.0, 1.6, 2.3},
        {"Enemy_30_Vertical", "Bullet_Mini_Boss_1", "Shot", 1.0, 1.6, 2.3},
        {"Enemy_36_Vertical_T10", "BulletEnemy_1", "canShot", 0.0, 1.1, 2.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Three volleys, and speed 0, so the diver and its points stay in place and a bullet can
        // be compared with its point after the frame is over.
        engine::Object& e = diver(c.kind, fieldsOf(c.kind, 3));
        ASSERT_GE(framesToAttack(e), 0);
        double begun = now();
        // The local on hides the helper of the same name in this test; -1 means the change has not
        // been seen yet.
        double on = -1, off = -1;
        // The result is dropped on purpose: it takes bullets that are already out off the list, so
        // the loop counts this attack's alone.
        newlyOut(c.bullet);
        std::vector<double> volleys;
        for (int f = 0; f < 3 * 60; ++f) {
            // The bool is read on both sides of the frame to catch the moment it changes, and only
            // the first rise and first fall are kept.
            bool was = boolOn(e, c.shotBool);
            h.frames(1);
            if (!was && boolOn(e, c.shotBool) && on < 0) on = now() - begun;
            if (was && !boolOn(e, c.shotBool) && off < 0) off = now() - begun;
            auto b = newlyOut(c.bullet);
            if (b.empty()) continue;
            volleys.push_back(now() - begun);
            ASSERT_EQ(b.size(), 2u);  // one from each point
            // Exactly one flash for each point also means that the flashes of the volley 0.1 s
            // earlier are gone by now.
            EXPECT_EQ(live("MuzzleEnemyRed").size(), 2u);
            for (engine::Object* o : b) {  // at a point, turned as it is (the diver faces the ship)
                EXPECT_NEAR(o->transform().localScale().x, 0.5f, 1e-5);
                bool atAPoint = false;
                for (const char* m : {"M0", "M1"}) {
                    const engine::Transform& p = e.findChild(m)->transform();
                    // Place and rotation must match at the same point; the place of one with the
                    // rotation of the other does not count.
                    atAPoint |= engine::distance(p.position().xy(), o->transform().position().xy()) < 1e-4f &&
                                std::abs(p.rotation() - o->transform().rotation()) < 1e-3f;
                }
                EXPECT_TRUE(atAPoint);
            }
        }
        ASSERT_EQ(volleys.size(), 3u);  // numBullet
        EXPECT_NEAR(volleys[0], c.firstVolley, 0.04);
        // Three volleys have two gaps of 0.1 s. The tolerance of 0.04 s is a little over two
        // frames.
        EXPECT_NEAR(volleys[2] - volleys[0], 0.2, 0.04);
        // The 36 has its bool on from the attack's start, before the loop's first look, so there
        // is no rise to time.
        if (c.boolOn > 0) {
            EXPECT_NEAR(on, c.boolOn, 0.04);
        }
        EXPECT_NEAR(off, c.boolOff, 0.05);
        EXPECT_FALSE(of<VerticalDiver>(e).canAttak);
        h.world().destroy(e);
        h.frames(1);
    }
}

TEST_F(DiverAttacks, FivePassesOfSingleShotsPooledOrMade) {
    struct Case {
        const char* kind;
        const char* routine;
        const char* bullet;
        float scale;
        bool glow;
    } cases[] = {
        {"Enemy_37_Vertical_Type10", "BulletSpawn_37", "Bullet_Enemy_3", 0.35f, true},
        {"Enemy_39_40_Vertical_Type10", "BulletSpawn_39_40", "TestBolt", 0.45f, true},
        {"Enemy_46_47_Vertical_Type10", "BulletSpawn_46_47", "TestBolt", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::Object& e = diver(c.kind, fieldsOf(c.kind));
        // Waits for the shot routine by name, because the 37 and 39_40 kinds may begin with their
        // laser attack instead.
        ASSERT_GE(framesToAttack(e, c.routine), 0);
        double begun = now();
        newlyOut(c.bullet);
        std::vector<std::pair<double, float>> shots;  // time, rotation on the diver
        int glowFrames = 0;
        for (int f = 0; f < 3 * 60; ++f) {
            h.frames(1);
            if (on(e, "Glow")) ++glowFrames;
            for (engine::Object* b : newlyOut(c.bullet)) {
                // Taken relative to the diver, which turns to face the ship while it attacks, so
                // the fixed angles 170 and 180 can be checked whatever way it faces.
                shots.push_back({now() - begun, b->transform().rotation() - e.transform().rotation()});
                EXPECT_NEAR(b->transform().localScale().x, c.scale, 1e-5);
            }
        }
        ASSERT_EQ(shots.size(), 10u);                   // five passes of numBullet 2
        for (std::size_t i = 0; i < shots.size(); ++i)  // shot j from point j
            EXPECT_NEAR(shots[i].second, i % 2 == 0 ? 170 : 180, 1e-3) << i;
        EXPECT_NEAR(shots[0].first, 0.55, 0.04);
        EXPECT_NEAR(shots[1].first - shots[0].first, 0.1, 0.04);   // within a pass
        // Two shots of 0.1 s each and 0.05 s between passes make 0.25 s. By that count the tenth
        // shot comes near 0.55 + 4 * 0.25 + 0.1 = 1.65 s, well within the three seconds watched.
        EXPECT_NEAR(shots[2].first - shots[0].first, 0.25, 0.05);  // the next pass
        if (c.glow)
            EXPECT_NEAR(glowFrames, 10 * 6, 10);  // 0.1 s around each shot
        else
            EXPECT_EQ(glowFrames, 3 * 60);  // a child it has nothing to do with stays as it is
        h.world().destroy(e);
        h.frames(1);
    }
}

// The order is glow on at 0.2 s, beam on at 0.4 s, beam off at 3.4 s and glow off at 3.6 s, so
// five seconds of frames cover the whole attack.
TEST_F(DiverAttacks, TheLaserAttackShowsTheGlowThenThreeSecondsOfBeam) {
    engine::Object& e = diver("Enemy_39_40_Vertical_Type10", fieldsOf("Enemy_39_40_Vertical_Type10"));
    h.frames(1);
    // The template's children are switched off by the diver's start, which is why one frame has to
    // pass first.
    EXPECT_FALSE(on(e, "Glow"));
    EXPECT_FALSE(on(e, "Laser"));
    ASSERT_GE(framesToAttack(e, "LaserActive"), 0);
    double begun = now(), glowOn = -1, laserOn = -1, laserOff = -1, glowOff = -1;
    for (int f = 0; f < 5 * 60; ++f) {
        h.frames(1);
        double t = now() - begun;
        if (glowOn < 0 && on(e, "Glow")) glowOn = t;
        if (laserOn < 0 && on(e, "Laser")) laserOn = t;
        // Each end is looked for only after its beginning has been seen. Otherwise the first
        // frames, when both children are still off, would be taken for the end.
        if (laserOn >= 0 && laserOff < 0 && !on(e, "Laser")) laserOff = t;
        if (laserOff >= 0 && glowOff < 0 && !on(e, "Glow")) glowOff = t;
        // It faces the ship while the beam is on, and the beam turns with it.
        if (on(e, "Laser")) {
            EXPECT_NE(e.transform().rotation(), 0);
        }
    }
    EXPECT_NEAR(glowOn, 0.2, 0.04);
    EXPECT_NEAR(laserOn, 0.4, 0.04);
    EXPECT_NEAR(laserOff - laserOn, 3, 0.04);
    EXPECT_NEAR(glowOff - laserOff, 0.2, 0.04);
    EXPECT_FALSE(of<VerticalDiver>(e).canAttak);
}

// Which of the two guns comes on is left open, so the test follows either one: on at 1 s and off
// at 3.5 s, inside the four seconds watched.
TEST_F(DiverAttacks, The48_49SwitchesOneGunOnForTwoAndAHalfSeconds) {
    engine::Object& e = diver("Enemy_48_49_Vertical_Type10", fieldsOf("Enemy_48_49_Vertical_Type10"));
    h.frames(1);
    EXPECT_FALSE(on(e, "GunA"));
    EXPECT_FALSE(on(e, "GunB"));
    ASSERT_GE(framesToAttack(e), 0);
    double begun = now(), gunOn = -1, gunOff = -1;
    for (int f = 0; f < 4 * 60; ++f) {
        h.frames(1);
        bool a = on(e, "GunA"), b = on(e, "GunB");
        EXPECT_FALSE(a && b);
        if (gunOn < 0 && (a || b)) gunOn = now() - begun;
        // Both must be off, since a change from one gun to the other would not be the end of the
        // attack.
        if (gunOn >= 0 && gunOff < 0 && !a && !b) gunOff = now() - begun;
    }
    EXPECT_NEAR(gunOn, 1, 0.04);
    EXPECT_NEAR(gunOff - gunOn, 2.5, 0.04);
}

TEST_F(DiverAttacks, NoVolleysAttacksStillKeepTheirTimes) {
    // 29 with no volleys keeps its bool on for a second; 37 runs five empty passes.
    engine::Object& spray = diver("Enemy_29_Vertical", fieldsOf("Enemy_29_Vertical", 0));
    ASSERT_GE(framesToAttack(spray), 0);
    double begun = now(), on = -1, off = -1;
    for (int f = 0; f < 3 * 60; ++f) {
        bool was = boolOn(spray, "Shot");
        h.frames(1);
        if (!was && boolOn(spray, "Shot")) on = now() - begun;
        if (was && !boolOn(spray, "Shot")) off = now() - begun;
        EXPECT_TRUE(live("Bullet_Mini_Boss_1").empty());
    }
    EXPECT_NEAR(off - on, 1, 0.04);
    // The first diver is finished with here, so the second part watches the 37 alone.
    h.world().destroy(spray);

    engine::Object& passes = diver("Enemy_37_Vertical_Type10", fieldsOf("Enemy_37_Vertical_Type10", 0));
    ASSERT_GE(framesToAttack(passes, "BulletSpawn_37"), 0);
    int attacking = 0;
    // The attack's length is the number of frames its flag stays on, starting from the first frame
    // it was seen.
    while (of<VerticalDiver>(passes).canAttak) {
        h.frames(1);
        ++attacking;
        // Ends the loop after five seconds if the flag never clears, so a stuck attack fails the
        // test instead of hanging it.
        ASSERT_LT(attacking, 300);
    }
    // An empty pass still takes its 0.05 s: 0.5 + 0.25 + 0.75 = 1.5 s, or 90 frames, with about
    // four frames of tolerance.
    EXPECT_NEAR(attacking / 60.0, 0.5 + 5 * 0.05 + 0.75, 0.07);
}

TEST_F(Divers, WithoutTheShipTheChainGoesOnUnfiredAndTheDiverFliesStraight) {
    // Done before the diver exists, so it never has an active ship to find.
    ship().setActive(false);
    // At speed 0.2 it sinks 4 units in the 20 seconds, from y 4 to y 0. That keeps it far above
    // the line where this kind is removed, so the references stay valid throughout.
    engine::Object& e =
        diver("Enemy_46_47_Vertical_Type10", fieldsOf("Enemy_46_47_Vertical_Type10", 2, 0.2f), {1, 4, 0});
    auto& d = of<VerticalDiver>(e);
    int runs = 0;
    bool running = false;
    for (int f = 0; f < 20 * 60; ++f) {
        h.frames(1);
        EXPECT_TRUE(live("TestBolt").empty());
        EXPECT_FALSE(d.canAttak);
        EXPECT_FLOAT_EQ(e.transform().rotation(), 0);
        bool r = d.isRoutineRunning("BulletSpawn_46_47");
        // Counts beginnings, not frames: a run that lasts many frames adds one.
        if (r && !running) ++runs;
        running = r;
    }
    // Even at the longest spacing, a first run near 0 s is followed by others near 4.25, 8.5,
    // 12.75 and 17 s, which makes five.
    EXPECT_GE(runs, 5);  // a run every 3.25 to 4.25 s
    EXPECT_FLOAT_EQ(e.transform().position().x, 1);
}

TEST_F(Divers, TheKindsThatGoByThemselvesGoHalfASecondAfterThreeUnitsBelowTheView) {
    float line = viewY(0) - 3;
    struct Case {
        const char* kind;
        bool goes;
    } cases[] = {{"Enemy_46_47_Vertical_Type10", true},
                 {"Enemy_48_49_Vertical_Type10", true},
                 {"Enemy_29_Vertical", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Begins half a unit above the line at speed 3, so it crosses after about 10 frames.
        // Removal is then due near frame 40 of the 120 watched.
        engine::Object& e = diver(c.kind, fieldsOf(c.kind, 2, 3), {1, line + 0.5f, 0});
        // The reference turns false when the object is destroyed, so the loop can ask about it
        // safely where the plain e would be left dangling.
        engine::Ref<engine::Object> ref = &e;
        double crossed = -1;
        for (int frame = 0; frame < 120 && ref; ++frame) {
            // Checked before the frame is stepped, so the time kept is the end of the frame that
            // carried the diver over the line.
            if (crossed < 0 && ref->transform().position().y < line) crossed = now();
            h.frames(1);
        }
        if (c.goes) {
            ASSERT_FALSE(ref);
            // The loop stops as soon as the reference is empty, so now() is still the time of the
            // removal.
            EXPECT_NEAR(now() - crossed, 0.5, 0.05);
        } else {
            // After two seconds it is some 5.5 units past the line and still there, so the test
            // has to destroy it itself.
            EXPECT_TRUE(ref);
            h.world().destroy(e);
            h.frames(1);
        }
    }
}

// Single shots take point j for shot j, so three bullets with two points are refused, while
// volleys load with nine. Kinds that set an animator bool are refused without an animator, and the
// message names the bool.
TEST_F(Divers, TemplatesMissingWhatTheirAttacksIndexAreRefused) {
    struct Case {
        const char* kind;
        // A string of its own, not a pointer, because fieldsOf returns a temporary that would be
        // gone before the loop reads it.
        std::string fields;
        bool animator;
        const char* named;  // null: it loads
    } cases[] = {
        {"Enemy_37_Vertical_Type10", fieldsOf("Enemy_37_Vertical_Type10", 3), true, "numBullet (3)"},
        {"Enemy_39_40_Vertical_Type10", fieldsOf("Enemy_39_40_Vertical_Type10", 3), true, "pointSpawn_39_40"},
        {"Enemy_46_47_Vertical_Type10", fieldsOf("Enemy_46_47_Vertical_Type10", 3), true, "pointSpawn_46_47"},
        {"Enemy_46_47_Vertical_Type10", fieldsOf("Enemy_46_47_Vertical_Type10", 2), true, nullptr},
        {"Enemy_48_49_Vertical_Type10", R"("speed": 1, "gun": [])", true, "gun"},
        {"Enemy_29_Vertical", R"("numBullet": 1, "speed_29": 1, "pointSpawn_29": [])", true, "pointSpawn_29"},
        // Volleys fire from every point, however many there are.
        {"Enemy_29_Vertical", fieldsOf("Enemy_29_Vertical", 9), true, nullptr},
        {"Enemy_28_Vertical", fieldsOf("Enemy_28_Vertical"), false, "Shot_28"},
        {"Enemy_36_Vertical_T10", fieldsOf("Enemy_36_Vertical_T10"), false, "canShot"},
        {"Enemy_37_Vertical_Type10", R"("numBullet": 1, "pointSpawn_37": [{"object": "M0"}],
         "effectSpawnLaser": {"object": "Glow"})",
         true, "laser_37"},
        {"Enemy_39_40_Vertical_Type10", R"("numBullet": 1, "pointSpawn_39_40": [{"object": "M0"}],
         "effectSpawnLaser": {"object": "Glow"}, "laser_39_40": {"object": "Laser"})",
         true, "bullet_39_40"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // Each case gets a new name, Bad1, Bad2 and so on, so the path looked for in the message
        // can only belong to this case's template.
        std::string name = "Bad" + std::to_string(++i);
        std::string e = refusal(name, enemyJson(name, c.kind, c.fields, c.animator));
        // An empty message means the template loaded, and there is then nothing more to look for
        // in it.
        if (!c.named) {
            EXPECT_EQ(e, "") << c.kind;
            continue;
        }
        EXPECT_NE(e.find("templates/" + name + ".json"), std::string::npos) << e;
        EXPECT_NE(e.find(c.named), std::string::npos) << e;
    }
}

}  // namespace
