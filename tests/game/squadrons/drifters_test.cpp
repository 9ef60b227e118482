// The typed vertical drifters and the side drift every drifter shares: the draw and the rolls at canAttack 0
// and 100, the pattern of each text of each kind, the waits between patterns, two "Enemy_9" shooters at
// once, the drift's slide and fallback (with and without a mission manager), the single burst, removal
// below the view and the refused templates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/body.h"
#include "engine/render/sprite.h"
#include "game/core/ManagerGeneraly.h"
#include "game/squadrons/EnemyVerticalFormation/VerticalDrift.h"
#include "game/squadrons/EnemyVerticalFormation/VerticalDrifter.h"
#include "tests/game/squadrons/vertical_stage_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::VerticalDrifter;

// Both the pattern test and watch() poll newlyOut for these four names, so a bullet of another
// kind would pass unseen. The rows that expect silence prove it only for these.
const char* const kBullets[] = {"BulletEnemyArcYellow_1", "BulletEnemyCircleBiColor_Red", "BulletEnemy_1",
                                "BulletEnemy_2"};

// Builds drifter fields from a text and a percentage, hunts for a seed that draws the wanted
// behaviour, and records which bullets come out and when. The random sequence runs on from the
// seed that was found, so an extra draw before a check can shift its timing.
class Drifters : public test::VerticalStage {
protected:
    // Gives the inside of a JSON object without its braces. Three spawn points are listed whatever
    // numberBullet says, so a count of 4 asks for more points than there are; the refusal test
    // relies on that.
    static std::string fields(const std::string& text, int canAttack, int numberBullet = 2,
                              int numBulMulti = 3) {
        return R"("canAttack": )" + std::to_string(canAttack) + R"(, "typeEnemy": ")" + text +
               R"(", "pointSpawn": {"object": "M1"}, "spawnPoints": [{"object": "M0"}, {"object": "M1"},
               {"object": "M2"}], "numberBullet": )" +
               std::to_string(numberBullet) + R"(, "numBulMulti": )" + std::to_string(numBulMulti);
    }

    // A drifter that drew the behaviour asked for (dive or drift), found by trying seeds.
    engine::Object& drifter(const std::string& kind, const std::string& f, bool drifts,
                            Vec3 at = {-1, 1, 0}) {
        // Reseeding before the enemy is made ties the draw to the seed, so a run repeats. There is
        // no upper bound: the loop ends only when a seed gives the wanted behaviour.
        for (std::uint64_t seed = 1;; ++seed) {
            engine::random().reseed(seed);
            engine::Object& e = enemy(kind, f, at);
            // selectType is read after one frame, so the drifter handed back has already lived for
            // one. The callers' time checks leave slack for it.
            h.frames(1);
            if (of<VerticalDrifter>(e).selectType == (drifts ? 1 : 0)) return e;
            // A rejected enemy is destroyed, and a frame is run, before the next seed, so that it
            // does not stay on the stage among the later ones.
            h.world().destroy(e);
            h.frames(1);
        }
    }

    // One entry stands for one bullet kind in one frame: two bullets leaving together share a
    // batch, while volleys in different frames make separate ones.
    struct Batch {
        double t;
        std::string bullet;
        std::vector<engine::Object*> out;
    };
    // The bullets that come out in each frame, for `seconds`, with `held` kept where it is.
    std::vector<Batch> watch(double seconds, engine::Object* held = nullptr) {
        Vec3 at = held ? held->transform().position() : Vec3{};
        // Asking once and dropping the answer marks the bullets already out as seen, so that only
        // later ones are counted.
        for (const char* b : kBullets)
            newlyOut(b);
        double begun = now();
        std::vector<Batch> batches;
        // Sixty frames make a second here, so watch(1.5) runs 90 of them.
        for (int f = 0; f < seconds * 60; ++f) {
            h.frames(1);
            // The position is put back after each frame, which undoes a dive or a slide but leaves
            // the body's velocity alone.
            if (held) held->transform().setPosition(at);
            for (const char* b : kBullets)
                if (auto out = newlyOut(b); !out.empty()) batches.push_back({now() - begun, b, out});
        }
        return batches;
    }
};

TEST_F(Drifters, TheDrawHoldsForLifeAndTheRollsFollowCanAttack) {
    // The two kinds treat a drift at canAttack 0 differently: EnemyVertical drifts all the same,
    // while an EnemyVerticalFormation that drew the drift neither drifts nor speeds up.
    struct Case {
        const char* kind;
        int canAttack;
        bool drifts;
        bool armed, drifting;  // the dive's speed-up; the drift
    } cases[] = {
        {"EnemyVertical", 0, false, false, false},
        {"EnemyVertical", 100, false, true, false},
        {"EnemyVertical", 0, true, false, true},
        {"EnemyVerticalFormation", 0, true, false, false},
        {"EnemyVerticalFormation", 100, true, false, true},
        {"EnemyVerticalFormation", 100, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.canAttack) +
                     (c.drifts ? ", drifting" : ""));
        engine::Object& e = drifter(c.kind, fields("Enemy_25", c.canAttack), c.drifts, {-1, 4.5f, 0});
        auto& d = of<VerticalDrifter>(e);
        EXPECT_EQ(d.isAttack, c.armed);
        EXPECT_EQ(d.isTack, c.drifting);
        // Shots follows the draw alone and runs even in a dive that is not armed. ShotsMulti needs
        // a drift that is really on, so the fourth row has neither routine.
        EXPECT_EQ(d.isRoutineRunning("Shots"), !c.drifts);
        EXPECT_EQ(d.isRoutineRunning("ShotsMulti"), c.drifting);
        if (!c.drifts) {
            // The time is drawn between 2 and 4 s. One frame, about 0.017 s, has already run in
            // drifter(), hence the 0.02 off the lower bound.
            EXPECT_GE(d.timeAttack, 2 - 0.02f);
            EXPECT_LE(d.timeAttack, 4);
        }
        // The dive holds it at 5 a second once its time is up; unarmed it is left to its body.
        h.seconds(4.1);
        // By now 4.1 s have passed, more than the longest timeAttack of 4. The drifting rows
        // expect zero as well, since a slide moves the transform and not the body's velocity.
        Vec2 v = e.getComponent<engine::Body>()->velocity;
        EXPECT_EQ(v, c.armed ? (Vec2{0, -5}) : Vec2{});
        h.world().destroy(e);
        h.frames(1);
    }
}

TEST_F(Drifters, EachTextFiresItsOwnPatternAndOtherTextsNothing) {
    // The same text can fire for one kind and do nothing for the other: Enemy_5 fires from
    // EnemyVerticalFormation but not from EnemyVertical, and Enemy_8 the other way round.
    struct Case {
        const char* kind;
        const char* text;
        const char* bullet;  // null: nothing ever
        std::size_t count;
        Vec3 scale;  // 0: the template's
        const char* shotBool;
        double earliest;  // after the start
    } cases[] = {
        {"EnemyVertical", "Enemy_8", "BulletEnemyArcYellow_1", 2, {}, nullptr, 1},
        {"EnemyVerticalFormation", "Enemy_5", "BulletEnemyCircleBiColor_Red", 2, {}, nullptr, 1},
        {"EnemyVertical", "Enemy_9", "BulletEnemyArcYellow_1", 1, {}, "Shot", 2},
        {"EnemyVerticalFormation", "Enemy_9", "BulletEnemyArcYellow_1", 1, {}, "Shot", 2},
        {"EnemyVertical", "Enemy_11", "BulletEnemy_1", 2, {0.7f, 0.4f, 1}, "Shot", 1.5},
        {"EnemyVerticalFormation", "Enemy_11", "BulletEnemy_1", 2, {0.7f, 0.4f, 1}, "Shot", 1.5},
        {"EnemyVertical", "Enemy_15", "BulletEnemy_2", 2, {}, "Shot", 1.25},
        {"EnemyVerticalFormation", "Enemy_15", "BulletEnemy_2", 2, {}, "Shot", 1.25},
        {"EnemyVertical", "Enemy_25", "BulletEnemyCircleBiColor_Red", 2, {}, nullptr, 1},
        {"EnemyVerticalFormation", "Enemy_25", "BulletEnemyCircleBiColor_Red", 2, {}, nullptr, 1},
        {"EnemyVerticalFormation", "Enemy_36", "BulletEnemy_1", 2, {0.6f, 0.3f, 1}, "canShot", 1.5},
        {"EnemyVerticalFormation", "Enemy_U", "BulletEnemyCircleBiColor_Red", 2, {1, 1, 1}, nullptr, 1},
        {"EnemyVertical", "Enemy_5", nullptr, 0, {}, nullptr, 0},
        {"EnemyVertical", "Enemy_36", nullptr, 0, {}, nullptr, 0},
        {"EnemyVertical", "Enemy_U", nullptr, 0, {}, nullptr, 0},
        {"EnemyVerticalFormation", "Enemy_8", nullptr, 0, {}, nullptr, 0},
        {"EnemyVerticalFormation", "", nullptr, 0, {}, nullptr, 0},
        {"EnemyVertical", "Enemy_99", nullptr, 0, {}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " \"" + c.text + "\"");
        // At canAttack 100 the rolls succeed, so a silent row is silent because of its text and
        // not by chance.
        engine::Object& e = drifter(c.kind, fields(c.text, 100), false);
        double started = now();
        bool boolSeen = false;
        for (const char* b : kBullets)
            newlyOut(b);
        std::vector<engine::Object*> first;
        std::string firstKind;
        double at = -1;
        Vec3 held = e.transform().position();
        // Nine seconds is well past the latest first shot in the table, 3.02 s for Enemy_9. Rows
        // that fire leave the loop at their first bullet; the silent ones are watched to the end.
        for (int f = 0; f < 9 * 60 && first.empty(); ++f) {
            h.frames(1);
            e.transform().setPosition(held);  // a dive would take it out of the view
            // The bool is sampled in each frame up to the first bullet, because it may be off
            // again by the time the checks run.
            if (c.shotBool && boolOn(e, c.shotBool)) boolSeen = true;
            for (const char* b : kBullets)
                if (auto out = newlyOut(b); !out.empty() && first.empty()) {
                    first = out;
                    firstKind = b;
                    at = now() - started;
                }
        }
        if (!c.bullet) {
            EXPECT_TRUE(first.empty()) << firstKind;
            EXPECT_TRUE(of<VerticalDrifter>(e).isRoutineRunning("Shots"));  // the runs go on, unfired
        } else {
            // ASSERT leaves the test here, since the spread check below indexes into the list.
            ASSERT_FALSE(first.empty());
            EXPECT_EQ(firstKind, c.bullet);
            EXPECT_EQ(first.size(), c.count);
            // The first shot has a window of one second, widened by a frame or so at both ends.
            // For Enemy_15, with 1.25, that accepts 1.23 to 2.27 s.
            EXPECT_GE(at, c.earliest - 0.02);
            EXPECT_LE(at, c.earliest + 1.02);
            if (c.shotBool) {
                EXPECT_TRUE(boolSeen);
            }
            for (engine::Object* b : first) {
                if (c.scale.x > 0) {
                    EXPECT_EQ(b->transform().localScale(), c.scale);
                }
                const auto* sprite = b->getComponent<engine::render::Sprite>();
                // Enemy_U shares its bullet kind with Enemy_5 and Enemy_25, so the yellow tint and
                // the full scale are what tell its pattern apart.
                if (std::string(c.text) == "Enemy_U") {
                    EXPECT_EQ(sprite->color, (engine::Color{1, 1, 0, 1}));
                }
            }
            // The upper limit leaves out Enemy_U with its scale of 1, so this covers Enemy_11 and
            // Enemy_36.
            if (c.scale.x > 0 && c.scale.x < 1) {  // a spread: one from each of the first two points
                EXPECT_NE(first[0]->transform().position().x, first[1]->transform().position().x);
            }
        }
        h.world().destroy(e);
        h.frames(1);
    }
}

TEST_F(Drifters, PatternsComeThreeToFiveWholeSecondsApartAfterTheirWait) {
    engine::Object& e = drifter("EnemyVertical", fields("Enemy_8", 100), false);
    std::vector<Batch> batches = watch(40, &e);  // held in the view through its dive
    // Forty seconds hold six patterns even at the slowest pace: the first by about 2 s, then five
    // gaps of 7 s, which makes 37.
    ASSERT_GE(batches.size(), 6u);
    for (std::size_t i = 1; i < batches.size(); ++i) {
        double gap = batches[i].t - batches[i - 1].t;  // 3, 4 or 5 s, then 1 to 2 s before the next
        EXPECT_GE(gap, 4 - 0.02) << i;
        EXPECT_LE(gap, 7 + 0.04) << i;
    }
}

TEST_F(Drifters, TwoEnemy9ShootersAtOnceEachPlaceTheirOwnBullet) {
    // Both dive and fire one bullet each in the same second: each must come out at its own muzzle.
    engine::Object *a = nullptr, *b = nullptr;
    // Both enemies draw from the same seeded sequence, one after the other, so seeds are tried
    // until the two draws are dives together.
    for (std::uint64_t seed = 1; !a; ++seed) {
        engine::random().reseed(seed);
        // The shooters stand 3 apart in x, much wider than the 0.2 allowed around a muzzle below,
        // so a bullet cannot match both.
        engine::Object& x = enemy("EnemyVertical", fields("Enemy_9", 100, 1), {-1.5f, 1, 0});
        engine::Object& y = enemy("EnemyVerticalFormation", fields("Enemy_9", 100, 1), {1.5f, 1, 0});
        h.frames(1);
        if (of<VerticalDrifter>(x).selectType == 0 && of<VerticalDrifter>(y).selectType == 0) {
            a = &x;
            b = &y;
            break;
        }
        h.world().destroy(x);
        h.world().destroy(y);
        h.frames(1);
    }
    std::vector<engine::Object*> fired;
    std::vector<Vec3> muzzles;
    newlyOut("BulletEnemyArcYellow_1");
    // The first Enemy_9 shot falls 2 to 3 s after the start, so 4 s covers both shooters.
    for (int f = 0; f < 4 * 60 && fired.size() < 2; ++f) {
        h.frames(1);
        // While a shooter holds its shot, no bullet of the kind is out on its behalf.
        if (boolOn(*a, "Shot") != boolOn(*b, "Shot")) {
            // The one bullet allowed is that of the other shooter, which may have fired already.
            EXPECT_LE(live("BulletEnemyArcYellow_1").size(), 1u);
        }
        // The position is noted in the frame the bullet appears, before it has flown away from its
        // muzzle.
        for (engine::Object* o : newlyOut("BulletEnemyArcYellow_1")) {
            fired.push_back(o);
            muzzles.push_back(o->transform().position());
        }
    }
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NE(fired[0], fired[1]);
    h.frames(1);
    // Neither bullet was moved to the other shooter's muzzle.
    std::vector<Vec3> points = {a->findChild("M1")->transform().position(),
                                b->findChild("M1")->transform().position()};
    for (Vec3 m : muzzles) {
        bool atOne = false;
        for (Vec3 p : points)
            atOne |= engine::distance(m.xy(), p.xy()) < 0.2f;
        EXPECT_TRUE(atOne) << m.x << ", " << m.y;
    }
    // Two bullets from one and the same muzzle would pass the check above. This one fails then,
    // because they would lie close together in x.
    EXPECT_GT(std::abs(muzzles[0].x - muzzles[1].x), 2);
}

// Steps a VerticalDrift by hand on a bare body. These tests run no frame, so what moves or turns
// the probe is step() alone.
class Drift : public test::VerticalStage {
protected:
    struct Probe {
        engine::Object* object;
        engine::Body* body;
    };
    // The velocity of (0, −1) and the turn of 20 degrees are marks: after a step that does not
    // fall back both must still be there. The turn also shows whether a slide follows the probe's
    // own axes.
    Probe probe(Vec3 at) {
        engine::Object& o = h.make("Probe" + std::to_string(++made_));
        auto& body = o.addComponent<engine::Body>();
        body.velocity = {0, -1};
        o.transform().setPosition(at);
        o.transform().setRotation(20);
        return {&o, &body};
    }
};

TEST_F(Drift, ItSlidesTowardTheMiddleLowInTheViewAndFallsBackWithoutAShipToHit) {
    // In 0.1 s a slide covers 2.5 × 0.1 = 0.25 sideways and 3.5 × 0.1 = 0.35 down.
    const float dt = 0.1f;
    // Set and Cleared force the flag whatever it held before; Untouched keeps the old value.
    enum Fires { Set, Cleared, Untouched };
    struct Case {
        const char* what;
        // startX picks the side: from 0 or less the slide goes right, from more it goes left, and
        // from the outer 5 % on either side there is none, though the drifter may still fire.
        float startX, y;
        bool ship, colliderOn;
        float dx;  // of the slide; dy is −3.5 × dt whenever it slides
        bool slides;
        Fires fires;
        bool fallsBack;
    } cases[] = {
        {"from the left half", -1, -1, true, true, 0.25f, true, Set, false},
        {"from the middle", 0, -1, true, true, 0.25f, true, Set, false},
        {"from the right half", 1, -1, true, true, -0.25f, true, Set, false},
        {"from the left edge's 5 %", viewX(0.05f), -1, true, true, 0, false, Set, false},
        {"from the right edge's 5 %", viewX(0.95f), -1, true, true, 0, false, Set, false},
        {"still high in the view", -1, viewY(0.8f) + 0.01f, true, true, 0, false, Untouched, false},
        {"without a ship", -1, -1, false, true, 0, false, Cleared, true},
        // Back but not yet to be hit: it slides and falls back in the same frame, and may not fire.
        {"the ship's collider off", -1, -1, true, false, 0.25f, true, Cleared, true},
    };
    for (const Case& c : cases) {
        // Both starting values are needed. With false alone, Cleared and Untouched would look the
        // same; with true alone, Set and Untouched would.
        for (bool firesBefore : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (firesBefore ? ", firing before" : ""));
            // The probe stands at x −1 in each row, even when startX is on the right, so only
            // startX can account for the direction.
            Probe p = probe({-1, c.y, 0});
            shipCollider(c.colliderOn);
            game::VerticalDrift drift;
            bool fires = firesBefore;
            Vec3 before = p.object->transform().position();
            drift.step(*p.body, p.body, c.ship ? &ship() : nullptr, c.startX, dt, &fires);
            Vec3 moved = p.object->transform().position() - before;
            if (c.slides) {
                // In its own axes: it was turned 20 degrees.
                Vec2 slide = engine::rotate(Vec2{c.dx, -0.35f}, 20);
                // The turn that counts is the 20 degrees from before the step. In the row that
                // also falls back the rotation ends at 0, so the slide has to come first.
                EXPECT_NEAR(moved.x, slide.x, 1e-4);
                EXPECT_NEAR(moved.y, slide.y, 1e-4);
            } else {
                EXPECT_NEAR(moved.length(), 0, 1e-6);
            }
            EXPECT_EQ(fires, c.fires == Set || (c.fires == Untouched && firesBefore));
            EXPECT_EQ(p.body->velocity, c.fallsBack ? game::VerticalDrift::kFallback : (Vec2{0, -1}));
            EXPECT_FLOAT_EQ(p.object->transform().rotation(), c.fallsBack ? 0 : 20);
            // The rows share one ship, so its collider goes back on before the next run.
            shipCollider(true);
        }
    }
}

TEST_F(Drift, TheManagersShipDecidesAndWithoutOneTheDriftSaysSoOnce) {
    Probe p = probe({-1, -1, 0});
    game::VerticalDrift drift;
    h.log().clear();
    for (int i = 0; i < 3; ++i)
        drift.step(*p.body, p.body, &ship(), -1, 0.1f, nullptr);
    // The three steps use one drift, and together they may log the line a single time.
    int told = 0;
    for (const auto& line : h.log().texts())
        told += line.find("no mission manager with a ship") != std::string::npos;
    EXPECT_EQ(told, 1);
    EXPECT_EQ(p.body->velocity, (Vec2{0, -1}));  // the found ship's collider is on

    // With a manager, its ship's collider counts, whatever the ship found by tag says.
    engine::Object& managerObject = h.make("Manager");
    auto& manager = managerObject.addComponent<game::ManagerGeneraly>();
    // The manager counts even while switched off: step() still goes by its player.
    manager.setEnabled(false);
    engine::Object& managed = h.make("ManagedShip");
    managed.addComponent<engine::Body>();
    // The two ships disagree on purpose. This collider is off while the tagged ship's is on, so a
    // fallback can only come from the manager's ship.
    managed.addComponent<engine::CircleCollider>().setEnabled(false);
    manager.player = &managed;
    drift.step(*p.body, p.body, &ship(), -1, 0.1f, nullptr);
    EXPECT_EQ(p.body->velocity, game::VerticalDrift::kFallback);
    managed.getComponent<engine::Collider>()->setEnabled(true);
    // The last step overwrote the velocity, so the mark is set again before the reverse is tried:
    // the managed ship can be hit and the tagged one cannot.
    p.body->velocity = {0, -1};
    shipCollider(false);
    drift.step(*p.body, p.body, &ship(), -1, 0.1f, nullptr);
    EXPECT_EQ(p.body->velocity, (Vec2{0, -1}));
}

TEST_F(Drifters, TheBurstWaitsForTheLowerViewRollsOnceAndFiresAtMostOnce) {
    // Rows that fire expect three volleys because fields() sets numBulMulti to 3 by default.
    // perVolley is 2 only for Enemy_11 and Enemy_36.
    struct Case {
        const char* kind;
        const char* text;
        int canAttack;
        float x;
        const char* bullet;  // null: no burst
        std::size_t volleys, perVolley;
        const char* shotBool;
    } cases[] = {
        {"EnemyVertical", "Enemy_8", 100, -1, "BulletEnemyArcYellow_1", 3, 1, nullptr},
        {"EnemyVertical", "Enemy_25", 100, -1, "BulletEnemyCircleBiColor_Red", 3, 1, nullptr},
        {"EnemyVerticalFormation", "Enemy_5", 100, -1, "BulletEnemyCircleBiColor_Red", 3, 1, nullptr},
        {"EnemyVerticalFormation", "Enemy_U", 100, -1, "BulletEnemyCircleBiColor_Red", 3, 1, nullptr},
        {"EnemyVertical", "Enemy_9", 100, -1, "BulletEnemyArcYellow_1", 3, 1, "Shot"},
        {"EnemyVertical", "Enemy_11", 100, -1, "BulletEnemy_1", 3, 2, "Shot"},
        {"EnemyVerticalFormation", "Enemy_36", 100, -1, "BulletEnemy_1", 3, 2, "canShot"},
        {"EnemyVertical", "Enemy_15", 100, -1, "BulletEnemy_2", 3, 1, "Shot"},
        {"EnemyVertical", "Enemy_8", 0, -1, nullptr, 0, 0, nullptr},      // the one roll fails
        {"EnemyVertical", "Enemy_8", 100, 3.2f, nullptr, 0, 0, nullptr},  // outside the view's sides
        {"EnemyVertical", "Enemy_36", 100, -1, nullptr, 0, 0, nullptr},   // not one of its texts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " \"" + c.text + "\" at " + std::to_string(c.canAttack));
        // The row with canAttack 0 also gets a running ShotsMulti, because EnemyVertical drifts
        // even at 0. What fails there is the roll for the burst.
        engine::Object& e = drifter(c.kind, fields(c.text, c.canAttack), true, {c.x, 4.5f, 0});
        auto& d = of<VerticalDrifter>(e);
        // High in the view it waits, in steps.
        EXPECT_TRUE(watch(1.5).empty());
        EXPECT_FALSE(d.isShotsMulti);
        EXPECT_TRUE(d.isRoutineRunning("ShotsMulti"));
        e.transform().setPosition(Vec3{c.x, 1, 0});
        std::vector<Batch> batches = watch(6, &e);
        EXPECT_FALSE(d.isRoutineRunning("ShotsMulti"));  // it ends, fired or not
        if (!c.bullet) {
            EXPECT_TRUE(batches.empty());
        } else {
            // Each volley leaves in a single frame, so batches and volleys agree in number. ASSERT
            // also guards the indexing below.
            ASSERT_EQ(batches.size(), c.volleys);
            for (const Batch& b : batches) {
                EXPECT_EQ(b.bullet, c.bullet);
                EXPECT_EQ(b.out.size(), c.perVolley);
            }
            // Volleys come a quarter of a second apart; 0.04 is a little over two frames.
            EXPECT_NEAR(batches[1].t - batches[0].t, 0.25, 0.04);
            if (c.shotBool) {
                EXPECT_FALSE(boolOn(e, c.shotBool));
            }
        }
        h.world().destroy(e);
        h.frames(1);
    }
}

TEST_F(Drifters, ItGoesHalfASecondAfterFallingAUnitBelowTheView) {
    // It starts 0.8 below the bottom edge, short of the unit that sets off its removal. At 3 a
    // second the last 0.2 takes about 0.07 s, and with canAttack 0 no dive takes over the
    // velocity.
    engine::Object& e = drifter("EnemyVertical", fields("Enemy_8", 0), false, {-1, viewY(0) - 0.8f, 0});
    e.getComponent<engine::Body>()->velocity = {0, -3};
    // The reference turns empty once the object is destroyed, which ends the loop and is the event
    // being timed.
    engine::Ref<engine::Object> ref = &e;
    double crossed = -1;
    for (int f = 0; f < 120 && ref; ++f) {
        // Checked before the frame is run, so the clock starts when the drifter's next look can
        // first find it too low.
        if (crossed < 0 && ref->transform().position().y < viewY(0) - 1) crossed = now();
        h.frames(1);
    }
    ASSERT_FALSE(ref);
    EXPECT_NEAR(now() - crossed, 0.5, 0.05);
}

TEST_F(Drifters, TemplatesMissingWhatTheirTextReadsAreRefused) {
    struct Case {
        const char* kind;
        std::string fields;
        bool animator, body;
        const char* named;  // null: it loads
    } cases[] = {
        {"EnemyVertical", fields("Enemy_11", 50, 4), true, true, "numberBullet (4)"},
        {"EnemyVerticalFormation", fields("Enemy_36", 50, 4), true, true, "spawnPoints"},
        {"EnemyVerticalFormation", fields("Enemy_36", 50, 3), true, true, nullptr},
        {"EnemyVertical", R"("typeEnemy": "Enemy_8", "numberBullet": 1)", true, true, "pointSpawn"},
        {"EnemyVertical", R"("typeEnemy": "Enemy_11", "numberBullet": 1, "spawnPoints": [])", true, true,
         "spawnPoints"},
        {"EnemyVertical", fields("Enemy_9", 50), false, true, "Animator"},
        {"EnemyVertical", fields("Enemy_8", 50), false, true, nullptr},
        {"EnemyVertical", fields("Enemy_8", 50), true, false, "Body"},
        // A text outside the kind's set fires nothing and needs nothing.
        {"EnemyVertical", R"("typeEnemy": "Enemy_U", "numberBullet": 7)", false, true, nullptr},
    };
    int i = 0;
    // In the first two rows a numberBullet of 4 stands against three spawn points and is refused;
    // with 3 the second row's template loads.
    for (const Case& c : cases) {
        std::string name = "Bad" + std::to_string(++i);
        std::string e = refusal(name, enemyJson(name, c.kind, c.fields, c.animator, c.body));
        // An empty answer from refusal() means that the template loaded.
        if (!c.named) {
            EXPECT_EQ(e, "") << i;
            continue;
        }
        EXPECT_NE(e.find("templates/" + name + ".json"), std::string::npos) << e;
        EXPECT_NE(e.find(c.named), std::string::npos) << e;
    }
}

}  // namespace
