// The numbered vertical drifters: the shots of the plain fall, the drift attacks that come once, the kept
// ship, the guns' times and chances, removal below the view and the refused templates.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/body.h"
#include "game/squadrons/EnemyVerticalMove/GunDrifters.h"
#include "game/squadrons/EnemyVerticalMove/NumberedDrifter.h"
#include "tests/game/squadrons/vertical_stage_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::NumberedDrifter;

// Tests here get a drifter from numbered(), which settles its random behaviour by seed, and most
// then hold it in place through shots() while its bullets come out. Holding it keeps the fall or
// drift from changing what it does next, so the times measured belong to its routines alone. The
// random generator is the engine's shared one, so a reseed here also decides the rolls made later
// in the same test.
class NumberedDrifters : public test::VerticalStage {
protected:
    // Builds the inside of a JSON fields object, without the outer braces, holding what the given
    // kind's routines use. The defaults are two bullets a volley and a canAttack of 100. Three
    // spawn points are listed, so numberBullet can go up to 3 before a template asks for more
    // points than it has.
    static std::string fieldsOf(const std::string& kind, int numberBullet = 2, int canAttack = 100) {
        // The gun kinds return here, so numberBullet and canAttack have no effect on them whatever
        // the caller passes.
        if (kind == "Enemy_48_49_Vertical" || kind == "Enemy_51_Vertical")
            return R"("guns": [{"object": "GunA"}, {"object": "GunB"}])";
        std::string f =
            R"("spawnPoints": [{"object": "M0"}, {"object": "M1"}, {"object": "M2"}], "numberBullet": )" +
            std::to_string(numberBullet) + R"(, "canAttack": )" + std::to_string(canAttack);
        // Three volleys in the drift attack; Enemy_37_Vertical gets a laser and its glow instead.
        if (kind != "Enemy_37_Vertical") f += R"(, "numBulMulti": 3)";
        if (kind == "Enemy_37_Vertical")
            f += R"(, "laser": {"object": "Laser"}, "effectLaserSpawn": {"object": "Glow"})";
        if (kind == "Enemy_39_40") f += R"(, "prefEffects": {"object": "Effect"})";
        return f;
    }

    // A drifter that drew the behaviour asked for, found by trying seeds; each call goes on from the seed
    // after the last one taken, so that repeated calls draw anew.
    engine::Object& numbered(const std::string& kind, const std::string& f, bool drifts,
                             Vec3 at = {-1, 1, 0}) {
        // There is no upper limit on the seeds tried, so the kind asked for must be able to draw
        // both behaviours.
        for (;; ++seed_) {
            engine::random().reseed(seed_);
            engine::Object& e = enemy(kind, f, at);
            // selectType is read only after the drifter has had a frame to start in; 1 is the
            // drift attack and 0 the plain fall.
            h.frames(1);
            if (of<NumberedDrifter>(e).selectType == (drifts ? 1 : 0)) {
                // Step past the accepted seed before returning, or the next call would find the
                // same draw again.
                ++seed_;
                return e;
            }
            // A drifter with the wrong behaviour is removed, and a frame run, before the next try,
            // so that none is left to fire into the test.
            h.world().destroy(e);
            h.frames(1);
        }
    }
    // Starts at 1 in each test, because gtest builds a new fixture object per test, so the draws
    // repeat from run to run.
    std::uint64_t seed_ = 1;

    struct Shot {
        double t;
        engine::Object* bullet;
    };
    // Every bullet of the kind that comes out while the drifter is held where it is.
    std::vector<Shot> shots(engine::Object& e, const char* bullet, double seconds) {
        double begun = now();
        Vec3 at = e.transform().position();
        // The result is dropped on purpose: it marks bullets already out as seen, so only those
        // fired from now on are counted.
        newlyOut(bullet);
        std::vector<Shot> out;
        for (int f = 0; f < seconds * 60; ++f) {
            h.frames(1);
            // Put back after every frame, since the frame has just moved it; without this it would
            // sink through the view during a long count.
            e.transform().setPosition(at);
            // Bullets of one frame get exactly the same t, which lets the tests compare times with
            // == to recognise a volley.
            for (engine::Object* b : newlyOut(bullet))
                out.push_back({now() - begun, b});
        }
        return out;
    }
};

TEST_F(NumberedDrifters, ThePlainFallFiresTwoVolleysOrPassesEveryCycle) {
    struct Case {
        const char* kind;
        const char* bullet;
        std::size_t perCycle;  // bullets in one cycle
        double first, second;  // the first two shots (or volleys), from the start
        Vec3 scale;
        bool turned;          // as the point is turned, else upright
        const char* toggled;  // the child or bool shown around each shot
    } cases[] = {
        {"Enemy_36_Vertical", "BulletEnemy_1", 4, 2.5, 3.02, {0.7f, 0.4f, 1}, false, "canShot"},
        {"Enemy_37_Vertical", "Bullet_Enemy_3", 4, 2.2, 2.4, {0.5f, 0.5f, 0.5f}, true, "Glow"},
        {"Enemy_39_40", "Bullet_Enemy_3", 4, 2.2, 2.4, {0.8f, 0.8f, 1}, false, "Effect"},
        {"Enemy_46_47", "Bullet_Enemy_3", 4, 2.2, 2.4, {0.8f, 0.8f, 1}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::Object& e = numbered(c.kind, fieldsOf(c.kind), false);
        // 3.2 s takes in the second shot, due at 3.02 s at the latest, and ends before the
        // following cycle can fire, which waits 0.2 s and then 2 s more. So the count is that of
        // one cycle.
        auto out = shots(e, c.bullet, 3.2);
        ASSERT_EQ(out.size(), c.perCycle);
        EXPECT_NEAR(out[0].t, c.first, 0.04);
        // With times 2.2, 2.2, 2.4, 2.4 the first two are equal and the third is taken, giving
        // 2.4; with four different times the second one is already the next shot.
        double secondShot = out[1].t == out[0].t ? out[2].t : out[1].t;  // a volley comes out at once
        EXPECT_NEAR(secondShot, c.second, 0.04);
        for (const Shot& s : out) {
            EXPECT_EQ(s.bullet->transform().localScale(), c.scale);
            float r = s.bullet->transform().rotation();
            if (c.turned) {
                EXPECT_TRUE(std::abs(r - 170) < 1e-3 || std::abs(r - 180) < 1e-3) << r;
            } else {
                EXPECT_FLOAT_EQ(r, 0);
            }
        }
        // The next cycle starts after 0.2 s and the first 2 s again.
        auto next = shots(e, c.bullet, 3.2);
        // This checks only that firing goes on after the first cycle, not the exact times.
        ASSERT_FALSE(next.empty());
        h.world().destroy(e);
        h.frames(1);
    }
}

// Counts the frames for which a part is on without a break and turns each such spell into seconds
// when the part goes off.
TEST_F(NumberedDrifters, ItsToggledPartsStayOnThroughEachPassAndGoOffBetween) {
    // Off and on again within one step between two shots of a pass, so a pass shows as one spell.
    struct Case {
        const char* kind;
        const char* part;  // a child, or the animator bool
        bool isBool;
        int spells;     // per cycle
        // For Enemy_36_Vertical this is one second and two frames, about 1.033 s.
        double length;  // seconds each
    } cases[] = {{"Enemy_36_Vertical", "canShot", true, 1, 1.0 + 2 / 60.0},
                 {"Enemy_37_Vertical", "Glow", false, 2, 0.4},
                 {"Enemy_39_40", "Effect", false, 2, 0.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::Object& e = numbered(c.kind, fieldsOf(c.kind), false);
        std::vector<double> spells;
        int onFor = 0;
        for (int f = 0; f < 3.5 * 60; ++f) {  // one cycle
            h.frames(1);
            if (c.isBool ? boolOn(e, c.part) : on(e, c.part)) {
                ++onFor;
            } else if (onFor > 0) {
                // 24 frames on give 0.4 s. A spell still running when the loop ends is not
                // recorded, so the 210 frames must reach past the last one of the cycle.
                spells.push_back(onFor / 60.0);
                onFor = 0;
            }
        }
        ASSERT_EQ(spells.size(), static_cast<std::size_t>(c.spells));
        for (double s : spells)
            EXPECT_NEAR(s, c.length, 0.04);
        h.world().destroy(e);
        h.frames(1);
    }
}

// Checks that the attack waits while the drifter is high, runs in full once it is low, and then
// ends for good. The bullet kinds are judged by volleys, the laser kind by the frames its laser
// child is on.
TEST_F(NumberedDrifters, TheDriftAttackComesOnceLowInTheView) {
    struct Case {
        const char* kind;
        const char* bullet;  // null: the laser
        // Three volleys come from numBulMulti and two bullets in each from numberBullet, so six
        // bullets in all.
        std::size_t volleys, perVolley;
        double firstAfterLow;  // seconds
        double apart;
    } cases[] = {
        {"Enemy_36_Vertical", "BulletEnemy_1", 3, 2, 1.0, 0.225},
        {"Enemy_39_40", "Bullet_Enemy_3", 3, 2, 0.2, 0.425},
        {"Enemy_46_47", "Bullet_Enemy_3", 3, 2, 0.2, 0.425},
        {"Enemy_37_Vertical", nullptr, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Spawned at y 4.5, above the height at which the attack opens; y 1, used further down, is
        // low enough.
        engine::Object& e = numbered(c.kind, fieldsOf(c.kind), true, {-1, 4.5f, 0});
        auto& d = of<NumberedDrifter>(e);
        EXPECT_TRUE(d.isTack);
        EXPECT_FALSE(d.isRoutineRunning("Shot"));
        if (c.bullet) {
            EXPECT_TRUE(shots(e, c.bullet, 1).empty());  // high in the view: it waits
            e.transform().setPosition(Vec3{-1, 1, 0});
            // The attack is over within about two seconds; the rest of the 8 s is there to show a
            // second attack if one came, which would break the exact count.
            auto out = shots(e, c.bullet, 8);
            ASSERT_EQ(out.size(), c.volleys * c.perVolley);
            // For a wait of 1.0 s the first volley may come between 0.98 and 1.25 s, because the
            // drifter may have just looked when it was moved down.
            EXPECT_GE(out[0].t, c.firstAfterLow - 0.02);  // the opening looks again every 0.2 s
            EXPECT_LE(out[0].t, c.firstAfterLow + 0.25);
            EXPECT_EQ(out[1].t, out[0].t);  // a volley at once
            // Index perVolley is the first bullet of the second volley, here out[2].
            EXPECT_NEAR(out[c.perVolley].t - out[0].t, c.apart, 0.04);
        } else {
            e.transform().setPosition(Vec3{-1, 1, 0});
            int laserFrames = 0, laserShows = 0;
            bool was = false;
            for (int f = 0; f < 8 * 60; ++f) {
                h.frames(1);
                e.transform().setPosition(Vec3{-1, 1, 0});
                laserFrames += on(e, "Laser");
                // Counts only the change from off to on, so a laser that stays lit for 180 frames
                // is one show.
                laserShows += on(e, "Laser") && !was;
                was = on(e, "Laser");
            }
            EXPECT_EQ(laserShows, 1);
            EXPECT_NEAR(laserFrames, 3 * 60, 2);
            EXPECT_FALSE(on(e, "Glow"));
        }
        // A routine that has ended cannot fire later, which the counts alone would not prove
        // beyond the 8 s watched.
        EXPECT_FALSE(d.isRoutineRunning(c.bullet ? "ShotsMulti" : "LaserActive"));
        h.world().destroy(e);
        h.frames(1);
    }
}

// A ship that is switched off still exists, so the reference a drifter holds stays set. The test
// separates what depends on that reference from what needs the ship active.
TEST_F(NumberedDrifters, TheKeptShipStillCountsWhileItIsSwitchedOff) {
    // Falling plainly, Shot goes on rolling and firing.
    engine::Object& s = ship();
    engine::Object& plain = numbered("Enemy_46_47", fieldsOf("Enemy_46_47"), false);
    // Switched off only after numbered() has run the drifter's first frame, so the drifter started
    // with the ship active.
    s.setActive(false);
    EXPECT_TRUE(of<NumberedDrifter>(plain)._playerShip);
    EXPECT_EQ(shots(plain, "Bullet_Enemy_3", 3.2).size(), 4u);
    h.world().destroy(plain);
    h.frames(1);

    // Drifting, it keeps sliding toward the middle and takes the fallback fall as well.
    s.setActive(true);
    engine::Object& drifting = numbered("Enemy_46_47", fieldsOf("Enemy_46_47"), true, {-1, 1, 0});
    s.setActive(false);
    // Not held by shots() here, because the sideways movement itself is measured: half a second at
    // 2.5 units a second is 1.25.
    float x = drifting.transform().position().x;
    h.seconds(0.5);
    EXPECT_NEAR(drifting.transform().position().x - x, 0.5 * 2.5, 0.05);
    EXPECT_EQ(drifting.getComponent<engine::Body>()->velocity, game::VerticalDrift::kFallback);
    EXPECT_FALSE(of<NumberedDrifter>(drifting).isShotsMulti);
    // Its burst waits for the ship to be back.
    EXPECT_TRUE(of<NumberedDrifter>(drifting).isRoutineRunning("ShotsMulti"));
    EXPECT_TRUE(shots(drifting, "Bullet_Enemy_3", 1).empty());
    s.setActive(true);
    // Three volleys of two: the waiting burst comes out whole, with nothing lost to the time the
    // ship was off.
    EXPECT_EQ(shots(drifting, "Bullet_Enemy_3", 3).size(), 6u);
}

TEST_F(NumberedDrifters, GunsStayOnForTheirKindsTimesAtTheirKindsChances) {
    struct Case {
        const char* kind;
        bool drifts;
        std::set<float> times;
        int chanceHigh;
    } cases[] = {{"Enemy_48_49_Vertical", false, {1, 2}, 54},
                 {"Enemy_48_49_Vertical", true, {4, 5, 6}, 54},
                 {"Enemy_51_Vertical", false, {2, 3}, 64},
                 {"Enemy_51_Vertical", true, {4, 5, 6}, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.drifts ? " drifting" : " falling"));
        std::set<float> seen;
        // Twelve draws from successive seeds must bring up each listed time and no other, as the
        // two sets are compared whole. The times are whole numbers, which floats hold exactly, so
        // the comparison is sound.
        for (int i = 0; i < 12; ++i) {
            engine::Object& e = numbered(c.kind, fieldsOf(c.kind), c.drifts);
            seen.insert(of<game::GunDrifter>(e).timeShot);
            h.world().destroy(e);
            h.frames(1);
        }
        EXPECT_EQ(seen, c.times);

        engine::Object& e = numbered(c.kind, fieldsOf(c.kind), c.drifts);
        auto& g = of<game::GunDrifter>(e);
        EXPECT_EQ(g.isTack, c.drifts);
        EXPECT_FALSE(on(e, "GunA"));
        EXPECT_FALSE(on(e, "GunB"));
        std::set<int> chances;
        int onFor = 0, gunsOn = 0;
        Vec3 at = e.transform().position();
        // 3600 frames are one minute, long enough for several rolls at chances that start at 40.
        for (int f = 0; f < 60 * 60; ++f) {
            h.frames(1);
            e.transform().setPosition(at);
            // Read every frame, so the lowest and highest entries of the set bound the chances
            // seen over the whole minute.
            chances.insert(g.canAttack);
            bool a = on(e, "GunA"), b = on(e, "GunB");
            ASSERT_FALSE(a && b);
            if (a || b) {
                ++onFor;
            } else if (onFor > 0) {
                // A timeShot of 2 means 120 frames. Both guns feed one counter, so this relies on
                // at least one frame with both off between two spells.
                EXPECT_NEAR(onFor / 60.0, g.timeShot, 0.04);
                ++gunsOn;
                onFor = 0;
            }
        }
        // Without this, guns that never came on would pass, as the length check above would not
        // run.
        EXPECT_GE(gunsOn, 3);
        EXPECT_GE(*chances.begin(), 40);
        EXPECT_LE(*chances.rbegin(), c.chanceHigh);
        h.world().destroy(e);
        h.frames(1);
    }
}

TEST_F(NumberedDrifters, TheyGoHalfASecondAfterFallingTheirMarginBelowTheView) {
    struct Case {
        const char* kind;
        float margin;
    } cases[] = {{"Enemy_36_Vertical", 1},
                 {"Enemy_37_Vertical", 1},
                 {"Enemy_48_49_Vertical", 2},
                 {"Enemy_51_Vertical", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        float line = viewY(0) - c.margin;
        // A canAttack of 0 keeps the bullet kinds from attacking on the way down. The start is 0.2
        // above the line, about four frames at the speed set next.
        engine::Object& e = numbered(c.kind, fieldsOf(c.kind, 2, 0), false, {1, line + 0.2f, 0});
        e.getComponent<engine::Body>()->velocity = {0, -3};
        // The reference turns empty when the object is destroyed, so the loop can test it before
        // each use; a plain reference would be left dangling.
        engine::Ref<engine::Object> ref = &e;
        double crossed = -1;
        for (int f = 0; f < 120 && ref; ++f) {
            // Looked at before the frame runs, while the object surely exists, and recorded once.
            if (crossed < 0 && ref->transform().position().y < line) crossed = now();
            h.frames(1);
        }
        ASSERT_FALSE(ref);
        EXPECT_NEAR(now() - crossed, 0.5, 0.05);
    }
}

// The bullet kinds need a spawn point for each bullet: with three points, four bullets are refused
// and three load. The other rows take away one needed part at a time, and use one point with one
// bullet where the points are not what is tested.
TEST_F(NumberedDrifters, TemplatesMissingWhatTheirShotsIndexAreRefused) {
    struct Case {
        const char* kind;
        std::string fields;
        bool animator, body;
        const char* named;  // null: it loads
    } cases[] = {
        {"Enemy_36_Vertical", fieldsOf("Enemy_36_Vertical", 4), true, true, "numberBullet (4)"},
        {"Enemy_39_40", fieldsOf("Enemy_39_40", 4), true, true, "spawnPoints"},
        {"Enemy_46_47", fieldsOf("Enemy_46_47", 3), true, true, nullptr},
        {"Enemy_36_Vertical", fieldsOf("Enemy_36_Vertical"), false, true, "canShot"},
        {"Enemy_37_Vertical", R"("spawnPoints": [{"object": "M0"}], "numberBullet": 1)", true, true, "laser"},
        {"Enemy_39_40", R"("spawnPoints": [{"object": "M0"}], "numberBullet": 1)", true, true, "prefEffects"},
        {"Enemy_48_49_Vertical", R"("guns": [])", true, true, "guns"},
        {"Enemy_51_Vertical", fieldsOf("Enemy_51_Vertical"), true, false, "Body"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // Bad1, Bad2 and so on, so each row registers a template of its own and the message can be
        // matched to it.
        std::string name = "Bad" + std::to_string(++i);
        std::string e = refusal(name, enemyJson(name, c.kind, c.fields, c.animator, c.body));
        if (!c.named) {
            EXPECT_EQ(e, "") << i;
            continue;
        }
        EXPECT_NE(e.find("templates/" + name + ".json"), std::string::npos) << e;
        EXPECT_NE(e.find(c.named), std::string::npos) << e;
    }
}

}  // namespace
