// The path shooters: the follow-and-aim cycle of each kind (when it rolls, what it fires, how long it
// faces the ship), no attack without its chance or the ship's collider, the seek step's two reckonings, and
// the ring shooter's halts, rings and wandering.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "game/enemies/BulletEnemyHorizontal.h"
#include "tests/game/squadrons/path_shooter_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class PathShooters : public test::PathShooterStage {};

TEST_F(PathShooters, EachKindRollsFacesTheShipAndFiresItsVolleys) {
    struct Case {
        const char* kind;
        const char* bullet;
        int volleys;
        double firstAfterRoll, attackLength;
        Vec3 bulletScale;
        bool flashes, aimed;
    } cases[] = {
        {"Enemy_26_Path_III", "BossBullet_1", 3, 0.65, 1.45, {0.8f, 0.8f, 0.8f}, false, true},
        {"Enemy_28", "Bullet_Mini_Boss_1", 5, 0.9, 2.0, {0.6f, 0.6f, 0.6f}, true, false},
        {"Enemy_28_III", "Bullet_Mini_Boss_1", 5, 0.9, 2.0, {0.6f, 0.6f, 0.6f}, true, false},
    };
    ship().transform().setPosition(Vec3{3, 0, 0});  // level to the right: facing it is 90 degrees
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::Object& e = shooter(c.kind, R"("shotChange": 100)");
        std::vector<int> on, off, animOn, animOff, bulletFrames, flashFrames;
        bool attack = false, anim = false;
        for (int f = 1; f <= 20 * 60; ++f) {
            h.frames(1);
            // The frame step turns it by the flag as the routines left it in the frame before.
            EXPECT_NEAR(e.transform().rotation(), attack ? 90 : 0, 1e-3) << f;
            if (follow(e).canAttak != attack) (attack ? off : on).push_back(f);
            attack = follow(e).canAttak;
            if (animBool(e, "Shot_28") != anim) (anim ? animOff : animOn).push_back(f);
            anim = animBool(e, "Shot_28");
            for (engine::Object* m : newlyOut("MuzzleEnemyRed")) {
                flashFrames.push_back(f);
                EXPECT_EQ(m->transform().localScale(), (Vec3{1.2f, 1.2f, 1.2f}));
                EXPECT_FLOAT_EQ(m->transform().rotation(), 0);
            }
            for (engine::Object* b : newlyOut(c.bullet)) {
                bulletFrames.push_back(f);
                EXPECT_EQ(b->transform().localScale(), c.bulletScale);
                // Turned as the muzzle of an enemy facing the ship: 90 + 180.
                EXPECT_NEAR(std::fmod(b->transform().rotation() + 360, 360), 270, 1e-3);
                Vec2 d = b->getComponent<game::BulletEnemyHorizontal>()->direction();
                Vec2 want =
                    c.aimed
                        ? (ship().transform().position().xy() - b->transform().position().xy()).normalized()
                        : b->transform().up();
                EXPECT_NEAR(d.x, want.x, 1e-4);
                EXPECT_NEAR(d.y, want.y, 1e-4);
            }
        }
        ASSERT_GE(on.size(), 2u);
        EXPECT_GE(on[0], 3 * 60);
        EXPECT_LE(on[0], 5 * 60 + 2);
        EXPECT_NEAR(off[0] - on[0], c.attackLength * 60, 4);
        // Then 1.2 to 2.4 s, and the next run's 3 to 5 s.
        EXPECT_GE(on[1] - off[0], 4.2 * 60 - 1);
        EXPECT_LE(on[1] - off[0], 7.4 * 60 + 3);
        ASSERT_GE(bulletFrames.size(), 2u * c.volleys);
        for (int v = 0; v < c.volleys; ++v) {
            int want = on[0] + static_cast<int>(std::lround((c.firstAfterRoll + v * 0.15) * 60));
            EXPECT_GE(bulletFrames[2 * v], want - 1) << v;
            EXPECT_LE(bulletFrames[2 * v], want + 3 + v / 3) << v;
        }
        EXPECT_EQ(flashFrames.size(), c.flashes ? bulletFrames.size() : 0u);
        if (c.flashes) {
            ASSERT_FALSE(animOn.empty());
            EXPECT_NEAR(animOn[0] - on[0], 30, 2);
            EXPECT_EQ(animOff[0], off[0]);
        } else {
            EXPECT_TRUE(animOn.empty());
        }
        h.world().destroy(e);
        h.frames(1);
    }
}

TEST_F(PathShooters, NoAttackWithoutTheChanceOrTheShipsCollider) {
    struct Case {
        const char* what;
        int shotChange;
        bool colliderOn;
    } cases[] = {{"shotChange 0", 0, true}, {"collider off", 100, false}};
    for (const Case& c : cases) {
        for (const char* kind : {"Enemy_26_Path_III", "Enemy_28"}) {
            SCOPED_TRACE(std::string(c.what) + " " + kind);
            ship().getComponent<engine::Collider>()->setEnabled(c.colliderOn);
            engine::Object& e = shooter(kind, R"("shotChange": )" + std::to_string(c.shotChange));
            int attacking = 0, fired = 0;
            for (int f = 0; f < 25 * 60; ++f) {
                h.frames(1);
                attacking += follow(e).canAttak;
                fired +=
                    static_cast<int>(newlyOut("BossBullet_1").size() + newlyOut("Bullet_Mini_Boss_1").size());
                EXPECT_FLOAT_EQ(e.transform().rotation(), 0);
            }
            EXPECT_EQ(attacking, 0);
            EXPECT_EQ(fired, 0);
            h.world().destroy(e);
            h.frames(1);
        }
    }
}

TEST_F(PathShooters, AnAimedVolleyWithTheShipGoneFiresNothing) {
    engine::Object& e = shooter("Enemy_26_Path_III", R"("shotChange": 100)");
    while (!follow(e).canAttak)
        h.frames(1);
    engine::Object& shipObject = ship();
    shipObject.setActive(false);  // shot down between the roll and the volleys
    int fired = 0;
    for (int f = 0; f < 90; ++f) {
        h.frames(1);
        fired += static_cast<int>(newlyOut("BossBullet_1").size());
    }
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(follow(e).canAttak) << "the attack ran its course";
    EXPECT_EQ(h.log().countAtLevel(engine::log::Level::Error), 0);
    shipObject.setActive(true);
}

TEST_F(PathShooters, TheSeekStepOfEachKindAndItsLoopOfPoints) {
    // One step from a sideways drift toward a point straight above, from a little off the view's plane.
    const float s = 2, k = 1, dt = 1.0f / 60;
    const Vec2 v{0.05f, 0};
    auto expected = [&](bool perFrame) {
        Vec3 off{0, 1, -0.5f};
        Vec2 d = perFrame ? off.xy() * (1 / off.length()) : Vec2{0, 1};
        Vec2 desired = perFrame ? d * s * dt : d * s;
        Vec2 steer = (desired - v).normalized();
        return (v + steer * k).normalized() * s * dt;
    };
    struct Case {
        const char* kind;
        bool perFrame;
    } cases[] = {{"Enemy_26_Path_III", true}, {"Enemy_28_III", true}, {"Enemy_28", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::Object& e = shooter(
            c.kind,
            R"("pathPoints)" + std::string(c.kind == std::string("Enemy_26_Path_III") ? "_26" : "_28") +
                R"(": [[0, 1], [1, 1]])",
            {0, 0, 0.5f});
        h.frames(1);  // its start and a first step
        e.transform().setPosition(Vec3{0, 0, 0.5f});
        e.getComponent<engine::Body>()->velocity = v;
        h.frames(1);
        Vec2 got = e.getComponent<engine::Body>()->velocity;
        Vec2 want = expected(c.perFrame);
        // Near: the physics step before it drifts the body a little by that velocity.
        EXPECT_NEAR(got.x, want.x, 1e-4);
        EXPECT_NEAR(got.y, want.y, 1e-4);
        Vec3 p = e.transform().position();
        EXPECT_NEAR((p - Vec3{0, 0, 0.5f}).length(), s * dt, 1e-4) << "straight toward (0, 1, 0)";
        EXPECT_LT(p.z, 0.5f);
        // The points loop in order for as long as it flies.
        std::vector<int> visits;
        int index = follow(e).currentPointIndex;
        for (int f = 0; f < 60 * 5 && visits.size() < 4; ++f) {
            h.frames(1);
            if (follow(e).currentPointIndex != index) visits.push_back(index = follow(e).currentPointIndex);
        }
        EXPECT_EQ(visits, (std::vector<int>{1, 0, 1, 0}));
        h.world().destroy(e);
        h.frames(1);
    }
    // A path of one point: it hovers on it.
    engine::Object& one = shooter("Enemy_28", R"("pathPoints_28": [[1, 2]])", {-1, 1, 0});
    h.seconds(4);
    EXPECT_LT(engine::distance(one.transform().position().xy(), {1, 2}), 0.1f);
    EXPECT_EQ(follow(one).currentPointIndex, 0);
}

TEST_F(PathShooters, TheRingShooterHaltsFiresFiveRingsAndFliesOnAtItsNewSpeed) {
    engine::Object& e = shooter("Enemy_27", R"("pathPoints_27": [[0, 0], [2, 2], [-2, 1]], "speed_27": 0.5)");
    auto& r = rings(e);
    std::vector<int> ringFrames, effectFrames;
    std::vector<Vec2> velocities;
    std::vector<Vec2> from;
    int halted = -1, resumed = -1, shotOff = -1;
    Vec2 velocityAtHalt;
    for (int f = 1; f <= 7 * 60; ++f) {
        h.frames(1);
        if (!r.IsPath_27 && halted < 0) {
            halted = f;
            velocityAtHalt = e.getComponent<engine::Body>()->velocity;
            EXPECT_FLOAT_EQ(r.speed_27, 0);
            EXPECT_TRUE(animBool(e, "Shot"));
        }
        if (halted > 0 && !r.IsPath_27) {
            EXPECT_EQ(e.getComponent<engine::Body>()->velocity, velocityAtHalt) << "nothing zeroes it";
        }
        if (halted > 0 && shotOff < 0 && !animBool(e, "Shot")) shotOff = f;
        if (halted > 0 && resumed < 0 && r.IsPath_27) resumed = f;
        auto fresh = newlyOut("RingBullet");
        if (!fresh.empty()) ringFrames.push_back(f);
        for (engine::Object* b : fresh) {
            velocities.push_back(b->getComponent<engine::Body>()->velocity);
            from.push_back(b->transform().position().xy() - e.transform().position().xy());
            EXPECT_EQ(b->transform().localScale(), (Vec3{0.6f, 0.6f, 0.6f}));
            EXPECT_FLOAT_EQ(b->transform().rotation(), 0);
        }
        for (engine::Object* fx : newlyOut("RingEffect")) {
            effectFrames.push_back(f);
            EXPECT_EQ(fx->transform().localScale(), (Vec3{1.9f, 1.9f, 1.9f}));
            EXPECT_EQ(fx->transform().position(), e.findChild("Core")->transform().position());
        }
    }
    EXPECT_NEAR(halted, 3 * 60, 2);
    ASSERT_EQ(ringFrames.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(ringFrames[i] - halted, 66 + 6 * i, 2 + i) << "ring " << i;  // 1.1 s, then 0.1 apart
    EXPECT_EQ(effectFrames, ringFrames);
    ASSERT_EQ(velocities.size(), 5u * 25);
    for (std::size_t i = 0; i < velocities.size(); ++i) {
        float a = static_cast<float>(i % 25) * 14.4f * engine::kDegToRad;  // the first up, then clockwise
        EXPECT_NEAR(velocities[i].x, std::sin(a) * 6, 1e-3) << i;
        EXPECT_NEAR(velocities[i].y, std::cos(a) * 6, 1e-3) << i;
        // From where it stands in that frame (its last path step's velocity still drifts it a little).
        EXPECT_LT(from[i].length(), 1e-5f) << i;
    }
    EXPECT_NEAR(shotOff - ringFrames.back(), 36, 3);
    EXPECT_NEAR(resumed - shotOff, 60, 2);
    EXPECT_FLOAT_EQ(r.speed_27, 1.2f);
    // The bullets and effects remove themselves.
    h.seconds(3);
    EXPECT_TRUE(live("RingEffect").empty());
    EXPECT_TRUE(live("RingBullet").empty());
}

TEST_F(PathShooters, TheRingShooterTumblesAlongItsUpAxisTowardRandomPoints) {
    const Vec2 points[] = {{0, 2}, {2, 0}, {-2, 0}, {0, -2}};
    engine::Object& e = shooter("Enemy_27", R"("pathPoints_27": [[0, 2], [2, 0], [-2, 0], [0, -2]],
        "pointsPathRange_27": 0.5, "speed_27": 2)");
    h.frames(1);
    auto& r = rings(e);
    for (int f = 0; f < 170; ++f) {  // the first halt comes at 3 s
        Vec3 before = e.transform().position();
        ASSERT_GE(r.currentPointIndex_27, 0);
        ASSERT_LT(r.currentPointIndex_27, 4);
        Vec2 d = (points[r.currentPointIndex_27] - before.xy()).normalized();
        h.frames(1);
        // Twenty-five times the heading to its point, then a step along its own up axis.
        float want = 25 * std::atan2(d.y, d.x) * 57.29578f;
        EXPECT_NEAR(std::remainder(e.transform().rotation() - want, 360.0f), 0, 1) << f;  // drift × 25
        Vec3 moved = e.transform().position() - before;
        Vec2 up = e.transform().up();
        // (The body's own small velocity adds a drift under physics.)
        EXPECT_NEAR(moved.x, up.x * 2 / 60, 1e-3) << f;
        EXPECT_NEAR(moved.y, up.y * 2 / 60, 1e-3) << f;
    }
    // A path of one point: it keeps drawing that point.
    engine::Object& one = shooter("Enemy_27", R"("pathPoints_27": [[0.1, 0]], "pointsPathRange_27": 5)");
    h.seconds(2);
    EXPECT_EQ(rings(one).currentPointIndex_27, 0);
}

}  // namespace
