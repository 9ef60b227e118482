// The lateral enemies' roll routines: what each member fires or switches on after a successful roll, with
// which scales and turns, when, and how long the attack lasts; rolls that cannot succeed; and the gun
// chosen anew for every run.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "game/enemies/BulletEnemyHorizontal.h"
#include "tests/game/squadrons/lateral_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// A snapshot of an object in the frame it came out. The values are copied, so checks made after
// the recording don't depend on what has happened to the object since.
struct Put {
    int frame;
    Vec3 position, scale;
    float rotation;
    Vec2 velocity, direction;
    engine::Color color;
};

// What an enemy did, frame by frame.
struct Timeline {
    // Frame numbers at which a state changed, counted from 1 at the start of the recording. Every
    // state is taken as off before that, so entry i of an "on" list comes before entry i of its
    // "off" list, and the "off" list is one shorter when the recording ends during an attack.
    std::vector<int> attackOn, attackOff, animOn, animOff, gunOn, gunOff;
    std::vector<Put> flashes, bullets;
    std::set<std::string> gunsUsed;
};

class LateralShots : public test::LateralStage {
protected:
    static constexpr int kTolerance = 3;  // frames a chain of waits may run late

    // Steps the game frame by frame and logs a change whenever a state differs from the frame
    // before. A null `param` skips the animation bool, for members whose attack sets none.
    Timeline record(engine::Object& e, double seconds, const char* param, const char* bulletKind) {
        Timeline t;
        bool attack = false, anim = false, gun = false;
        for (int f = 1; f <= seconds * 60; ++f) {
            h.frames(1);
            game::LateralEnemy& c = core(e);
            // The new state picks the list: a rise goes to the "on" list, a fall to the "off"
            // list. The remembered flag may only be updated after this comparison, or no change
            // would ever show.
            if (c.canAttak != attack) (c.canAttak ? t.attackOn : t.attackOff).push_back(f);
            attack = c.canAttak;
            if (param) {
                bool a = animBool(e, param);
                if (a != anim) (a ? t.animOn : t.animOff).push_back(f);
                anim = a;
            }
            // All guns count as one state: it is on while at least one is active. Which gun it was
            // goes into `gunsUsed` by name, so the frame lists give the timing and the set gives
            // the choice.
            bool g = false;
            std::vector<engine::Ref<engine::Object>> guns = c.gun;
            if (c.gunSingle) guns.push_back(c.gunSingle);
            for (const auto& one : guns)
                if (one->activeSelf()) {
                    g = true;
                    t.gunsUsed.insert(one->name().str());
                }
            if (g != gun) (g ? t.gunOn : t.gunOff).push_back(f);
            gun = g;
            // Flashes and bullets are both collected after the same step, so a flash and its
            // bullet carry the same frame number. The volley test compares them by that.
            for (engine::Object* o : newlyOut("MuzzleEnemyRed"))
                t.flashes.push_back(put(f, *o));
            for (engine::Object* o : newlyOut(bulletKind))
                t.bullets.push_back(put(f, *o));
        }
        return t;
    }
    // Body, bullet and sprite are each optional, since flashes and bullets go through the same
    // function; a missing one leaves a default value in its fields.
    static Put put(int f, engine::Object& o) {
        auto* body = o.getComponent<engine::Body>();
        auto* b = o.getComponent<game::BulletEnemyHorizontal>();
        auto* s = o.getComponent<engine::render::Sprite>();
        return {f,
                o.transform().position(),
                o.transform().localScale(),
                o.transform().rotation(),
                body ? body->velocity : Vec2{},
                b ? b->direction() : Vec2{},
                s ? s->color : engine::Color{}};
    }
    // The frames of one volley after another, starting at `first`, `spacing` frames apart.
    static void expectVolleys(const std::vector<Put>& puts, int perVolley, int volleys, int first,
                              double spacing) {
        // A failed ASSERT leaves only this helper, not the test that called it. It also keeps the
        // indexing below within the list.
        ASSERT_GE(puts.size(), static_cast<std::size_t>(perVolley * volleys));
        for (int v = 0; v < volleys; ++v)
            for (int p = 0; p < perVolley; ++p) {
                // The list is flat, one volley after another: with 2 per volley, the second shot
                // of volley 3 is entry 3 * 2 + 1 = 7.
                int f = puts[static_cast<std::size_t>(v * perVolley + p)].frame;
                EXPECT_GE(f, first + std::lround(v * spacing) - 1) << "volley " << v;
                // Each wait can end a little late and the lateness adds up, so the window grows by
                // one frame every three volleys. At a spacing of 9 frames, volley 4 is due 36
                // frames after the first and may come 35 to 40 frames after it.
                EXPECT_LE(f, first + std::lround(v * spacing) + kTolerance + v / 3) << "volley " << v;
            }
    }
};

TEST_F(LateralShots, EachVolleyMemberFiresItsVolleysAfterASuccessfulRoll) {
    struct Case {
        const char* member;
        const char* fields;
        const char* param;  // the attack's animation bool, if any
        const char* bullet;
        int volleys;
        // In each row the attack ends 0.5 s after the last volley. For five volleys that is 0.9 +
        // 4 * 0.15 + 0.5 = 2.0 s, for eight 0.5 + 7 * 0.3 + 0.5 = 3.1 s. A change to the count or
        // spacing moves the length too.
        double firstAfterRoll, spacing, attackLength;  // seconds
        bool flashes;
        Vec3 flashScale, bulletScale;
    } cases[] = {
        {"Enemy_36_Lateral",
         "",
         "attack",
         "Bullet_Mini_Boss_1",
         5,
         0.9,
         0.15,
         2.0,
         true,
         {1.2f, 1.2f, 1.2f},
         {0.6f, 0.6f, 0.6f}},
        {"Enemy_28_Lateral",
         "",
         "attack",
         "Bullet_Mini_Boss_1",
         5,
         0.9,
         0.15,
         2.0,
         true,
         {1.2f, 1.2f, 1.2f},
         {0.6f, 0.6f, 0.6f}},
        {"Enemy_43_Lateral",
         R"("secondType": true)",
         nullptr,
         "BossBullet_1",
         8,
         0.5,
         0.3,
         3.1,
         false,
         {},
         {1.3f, 1.3f, 1.3f}},
        {"Enemy_36_Lateral",
         R"("secondType": true)",
         nullptr,
         "BossBullet_1",
         8,
         0.5,
         0.3,
         3.1,
         false,
         {},
         {1.3f, 1.3f, 1.3f}},
        {"Enemy_37_Lateral",
         "",
         nullptr,
         "Bullet_Mini_Boss_1",
         15,
         0.9,
         0.15,
         3.5,
         true,
         {1.4f, 1.4f, 1},
         {0.8f, 0.8f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.fields);
        // The comma is added only when the case has fields of its own, so that the fragment never
        // ends in a dangling comma. A chance of 100 makes the rolls succeed.
        std::string fields = std::string(R"("shotChange": 100)") + (*c.fields ? ", " : "") + c.fields;
        engine::Object& e = lateral(c.member, fields);
        // Twelve seconds are enough for two attacks to begin even at the slowest: 4 s to the first
        // roll, 3.5 s for the longest attack and 4 s to the next roll make 11.5 s.
        Timeline t = record(e, 12, c.param, c.bullet);
        ASSERT_GE(t.attackOn.size(), 2u);
        ASSERT_GE(t.attackOff.size(), 1u);
        int roll = t.attackOn[0];
        EXPECT_GE(roll, 2 * 60);  // the first roll comes 2 to 4 s after the start
        EXPECT_LE(roll, 4 * 60 + 2);
        EXPECT_NEAR(t.attackOff[0] - roll, c.attackLength * 60, kTolerance + 3);
        // The next run rolls at once after a fresh 2 to 4 s.
        EXPECT_GE(t.attackOn[1] - t.attackOff[0], 2 * 60);
        EXPECT_LE(t.attackOn[1] - t.attackOff[0], 4 * 60 + 2);
        if (c.param) {  // on from 0.5 s after the roll until the closing
            ASSERT_FALSE(t.animOn.empty());
            EXPECT_NEAR(t.animOn[0] - roll, 30, kTolerance);
            EXPECT_EQ(t.animOff[0], t.attackOff[0]);
        }
        // The recording may run into the second attack, so only the first attack's two bullets per
        // volley are kept. The minimum keeps the range valid if fewer came out; the size check in
        // `expectVolleys` then fails.
        std::vector<Put> first(t.bullets.begin(),
                               t.bullets.begin() + std::min<std::size_t>(t.bullets.size(), 2 * c.volleys));
        expectVolleys(first, 2, c.volleys, roll + static_cast<int>(std::lround(c.firstAfterRoll * 60)),
                      c.spacing * 60);
        for (const Put& b : first) {
            if (c.flashes) {  // turned as the muzzle (the ship is straight below), drifting down
                // Adding 360 before the remainder makes -180 and 180 the same angle, so either
                // form passes.
                EXPECT_NEAR(std::fmod(b.rotation + 360, 360), 180, 1e-3);
                EXPECT_EQ(b.velocity, (Vec2{0, -1}));
                EXPECT_NEAR(b.direction.y, -1, 1e-4);
            } else {  // upright, sent at the ship
                EXPECT_FLOAT_EQ(b.rotation, 0);
                // This test never moves the ship, so its position after the recording can stand in
                // for the one aimed at.
                Vec2 want = (ship().transform().position().xy() - b.position.xy()).normalized();
                EXPECT_NEAR(b.direction.x, want.x, 1e-4);
                EXPECT_NEAR(b.direction.y, want.y, 1e-4);
            }
            EXPECT_EQ(b.scale, c.bulletScale);
        }
        if (c.flashes) {
            ASSERT_GE(t.flashes.size(), first.size());
            for (std::size_t i = 0; i < first.size(); ++i) {
                EXPECT_EQ(t.flashes[i].frame, first[i].frame);
                EXPECT_EQ(t.flashes[i].scale, c.flashScale);
                EXPECT_FLOAT_EQ(t.flashes[i].rotation, 0);
            }
        } else {
            EXPECT_TRUE(t.flashes.empty());
        }
        clear(e);
    }
}

TEST_F(LateralShots, AimedVolleysAimAnewAtTheShipAsItMoves) {
    engine::Object& e = lateral("Enemy_36_Lateral", R"("shotChange": 100, "secondType": true)");
    // The loop has no frame limit; it relies on the chance of 100 to end at the first roll.
    while (!core(e).canAttak)
        h.frames(1);
    std::vector<Vec2> directions;
    // Three seconds hold the whole attack, whose last volley comes 0.5 + 7 * 0.3 = 2.6 s after the
    // roll, and end before another can start. That is why exactly 8 * 2 = 16 bullets are expected
    // below.
    for (int f = 0; f < 60 * 3; ++f) {
        // The ship is moved before the step, so the volley fired in that step and the expected
        // direction use the same ship position.
        ship().transform().setPosition(Vec3{std::sin(f * 0.05f) * 3, -3, 0});
        h.frames(1);
        for (engine::Object* b : newlyOut("BossBullet_1")) {
            Vec2 want = (ship().transform().position().xy() - b->transform().position().xy()).normalized();
            Vec2 d = b->getComponent<game::BulletEnemyHorizontal>()->direction();
            EXPECT_NEAR(d.x, want.x, 1e-4);
            directions.push_back(d);
        }
    }
    ASSERT_EQ(directions.size(), 16u);
    EXPECT_GT(std::abs(directions.front().x - directions.back().x), 0.1f);
}

TEST_F(LateralShots, GunMembersSwitchTheirGunOnForTheirTime) {
    struct Case {
        const char* member;
        const char* param;     // the attack's bool, on 0.25 s before the gun and off 0.25 s after it
        int lowest, highest;   // seconds the gun is on
        double shortestGap;    // seconds from off to the next on, at the shortest draw of the next run
        std::size_t gunsUsed;  // over many runs
    } cases[] = {{"Enemy_46_47_Lateral", nullptr, 2, 2, 2.75, 1},
                 {"Enemy_48_49_Lateral", "canShot", 3, 5, 3, 2},
                 {"Enemy_50_Lateral", nullptr, 3, 5, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        engine::Object& e = lateral(c.member, R"("shotChange": 100)");
        EXPECT_FALSE(e.findChild("GunA")->activeSelf()) << "switched off when it is made";
        // With a single gun in use, GunB doesn't belong to the member and stays active. It still
        // doesn't disturb the recording, which looks only at the guns the member itself holds.
        EXPECT_EQ(e.findChild("GunB")->activeSelf(), c.gunsUsed == 1) << "but only its own guns";
        // The slowest cycle is 5 s on and 5 s off, so even with a first start at 4.25 s a minute
        // holds more than the five starts required below.
        Timeline t = record(e, 60, c.param, "Bullet_Mini_Boss_1");
        ASSERT_GE(t.gunOn.size(), 5u);
        EXPECT_GE(t.gunOn[0], 2.25 * 60);
        EXPECT_LE(t.gunOn[0], 4.25 * 60 + kTolerance);
        std::set<int> held;
        // The last start is left out because the recording may end before that gun goes off, and
        // there is no later start to measure a gap to.
        for (std::size_t i = 0; i + 1 < t.gunOn.size(); ++i) {
            int on = t.gunOff[i] - t.gunOn[i];
            // The gun is held for whole seconds: 181 frames round to 3, and the next check allows
            // 0.05 s, or 3 frames, either side.
            held.insert(static_cast<int>(std::lround(on / 60.0)));
            EXPECT_NEAR(on / 60.0, std::round(on / 60.0), 0.05);
            // Then the closing waits, and the next run's 2 to 4 s and 0.25 s.
            int gap = t.gunOn[i + 1] - t.gunOff[i];
            EXPECT_GE(gap, c.shortestGap * 60 - 1);
            // The wait before a roll varies by 2 s, so the longest gap is the shortest plus 2. For
            // 2.75 s that gives 164 to 290 frames with the tolerances.
            EXPECT_LE(gap, (c.shortestGap + 2) * 60 + kTolerance + 2);
        }
        EXPECT_GE(*held.begin(), c.lowest);
        EXPECT_LE(*held.rbegin(), c.highest);
        if (c.highest > c.lowest) {
            EXPECT_GE(held.size(), 2u);
        }
        EXPECT_EQ(t.gunsUsed.size(), c.gunsUsed);
        if (c.param) {
            ASSERT_EQ(t.animOn.size(), t.gunOn.size());
            for (std::size_t i = 0; i < t.gunOff.size(); ++i) {
                EXPECT_NEAR(t.gunOn[i] - t.animOn[i], 15, kTolerance);
                EXPECT_NEAR(t.animOff[i] - t.gunOff[i], 15, kTolerance);
            }
        }
        EXPECT_TRUE(t.attackOn.empty()) << "gun members never face the ship";
        clear(e);
    }
}

TEST_F(LateralShots, NoAttackWithoutTheChanceTheShipOrItsCollider) {
    struct Case {
        // Each row takes away just one condition. Ship and collider are both set again for every
        // run, so no row depends on what the one before left behind.
        const char* what;
        int shotChange;
        bool shipOn, colliderOn;
    } cases[] = {{"shotChange 0", 0, true, true},
                 {"no ship", 100, false, true},
                 {"its collider off", 100, true, false}};
    engine::Object& shipObject = ship();
    for (const Case& c : cases) {
        for (const char* member : {"Enemy_36_Lateral", "Enemy_37_Lateral", "Enemy_48_49_Lateral"}) {
            SCOPED_TRACE(std::string(c.what) + " " + member);
            shipObject.setActive(c.shipOn);
            shipObject.getComponent<engine::Collider>()->setEnabled(c.colliderOn);
            engine::Object& e = lateral(member, R"("shotChange": )" + std::to_string(c.shotChange));
            // The first roll is due within about 4 s, so twenty seconds leave time for several
            // rolls to fail.
            Timeline t = record(e, 20, nullptr, "Bullet_Mini_Boss_1");
            EXPECT_TRUE(t.attackOn.empty());
            EXPECT_TRUE(t.gunOn.empty());
            EXPECT_TRUE(t.bullets.empty());
            EXPECT_TRUE(t.flashes.empty());
            // Without this check a routine that had stopped would pass as well, since it also
            // fires nothing. The routine's name comes from the member's kind, so the same line
            // serves all three members.
            EXPECT_TRUE(core(e).isRoutineRunning(core(e).kind().rollName)) << "it keeps rolling";
            clear(e);
        }
    }
}

}  // namespace
