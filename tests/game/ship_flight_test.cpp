// The ship's flight and guns: the fly-in and fly-out, steering by drag steps within the band, volleys and
// salvos and their rates, the laser.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/animator.h"
#include "tests/game/ship_fixture.h"

namespace {

using test::ShipTest;
using State = game::Player_Script::Player_State;

TEST_F(ShipTest, FliesInFromBelowAndPlaysOnTheFrameItCrossesTheLine) {
    enterWithShip();
    EXPECT_EQ(ship().playerState, State::IN_SCENE);
    EXPECT_NEAR(position().y, bottom() - 2.5f, 1e-4);
    float line = bottom() + 2.5f;
    float last = position().y;
    int frames = 0;
    while (ship().playerState == State::IN_SCENE && frames < 120) {
        h.frames(1);
        ++frames;
        EXPECT_NEAR(position().y - last, 6.0f / 60, 1e-4) << "frame " << frames;
        if (ship().playerState == State::IN_SCENE) {
            EXPECT_LT(position().y, line);
        }
        last = position().y;
    }
    EXPECT_EQ(ship().playerState, State::IN_PLAY);
    EXPECT_GE(position().y, line);
    EXPECT_NEAR(frames, 50, 1);  // 5 units at 6 a second
}

TEST_F(ShipTest, NothingDriftsTheShipOutsidePlay) {
    // A velocity left from steering must not carry the ship sideways while it flies in or out.
    struct Case {
        const char* name;
        std::function<void()> leavePlay;
    };
    enterWithShip();
    for (const Case& c : {Case{"mission end", [this] { ship().playerState = State::END_MISSION; }},
                          Case{"world end", [this] { ship().playerState = State::OUT_SCENE; }},
                          Case{"respawn", [this] {
                                   manager().DisablePlayer();
                                   manager().ActivePlayer();
                               }}}) {
        SCOPED_TRACE(c.name);
        respawn();
        float x = position().x;
        body().velocity = {4, 0};
        c.leavePlay();
        h.frames(30);
        EXPECT_NEAR(position().x, x, 1e-4);
        EXPECT_EQ(body().velocity, (engine::Vec2{0, 0}));
    }
}

TEST_F(ShipTest, FlyOutSinksFirstThenRisesAndHandsOverAtTheTop) {
    struct Case {
        State state;
        const char* routine;
    };
    enterWithShip();
    for (const Case& c : {Case{State::END_MISSION, "MissionEnd"}, Case{State::OUT_SCENE, "SaveDeadBoss"}}) {
        SCOPED_TRACE(c.routine);
        respawn();
        // Left of the middle: it comes back at 3.5 a second, banking right.
        float startX = left() + 0.5f;
        manager().player->transform().setPosition(engine::Vec3{startX, position().y, 0});
        float y = position().y;
        ship().playerState = c.state;
        h.frames(1);
        EXPECT_NEAR(position().y - y, 2 * -4.0f / 60, 1e-4);  // speedOut x acceleration x frame time
        EXPECT_NEAR(position().x - startX, 3.5f / 60, 1e-4);
        auto* animator = manager().player->getComponent<engine::render::Animator>();
        EXPECT_FLOAT_EQ(animator->floatParameter("speedHorizontal"), 1);

        ASSERT_TRUE(stepUntil([this] { return ship().playerState == State::IS_IDLE; }, 600));
        EXPECT_GE(position().y, top() + 3);
        EXPECT_FLOAT_EQ(ship().acceleration, 12);
        EXPECT_NEAR(position().x, 0, 1e-4);  // centred on the way
        bool asked = manager().isRoutineRunning(c.routine) ||
                     h.log().contains(std::string("ManagerGeneraly: no routine \"") + c.routine + "\"");
        EXPECT_TRUE(asked) << "the manager's " << c.routine << " was not started";
    }
}

TEST_F(ShipTest, ADragStepSetsTheSpeedUpToSixUnitsASecond) {
    struct Case {
        float step;   // pixels a frame
        bool jitter;  // back and forth by the step instead of on
        float expected;
    };
    enterWithShip();
    flyIn();
    float gain = ship().speed * ship().speedMultipler;
    for (const Case& c : {Case{3, false, 3.0f / 5 * gain}, Case{40, false, 6}, Case{0.005f, true, 0}}) {
        SCOPED_TRACE(c.step);
        manager().player->transform().setPosition(engine::Vec3{-1.5f, bottom() + 3, 0});
        engine::Vec2 at = kPad;
        down(at);
        h.frames(1);
        for (int i = 0; i < 15; ++i) {
            at.x = c.jitter ? kPad.x + (i % 2 == 0 ? c.step : 0) : at.x + c.step;
            move(at);
            h.frames(1);
        }
        EXPECT_NEAR(body().velocity.x, c.expected, 1e-3);
        EXPECT_NEAR(body().velocity.y, 0, 1e-4);
        up(at);
        h.frames(60);  // the smoothed direction runs back to zero
    }
}

TEST_F(ShipTest, TheShipStaysInItsBand) {
    enterWithShip();
    flyIn();
    float minX = left() + 0.45f, maxX = right() - 0.45f, minY = bottom() + 1.5f, maxY = bottom() + 12;
    // Dragged hard toward each corner, it stops at the band's edges in every frame.
    for (engine::Vec2 dir :
         {engine::Vec2{1, 1}, engine::Vec2{-1, -1}, engine::Vec2{1, -1}, engine::Vec2{-1, 1}}) {
        SCOPED_TRACE(testing::Message() << dir.x << "," << dir.y);
        engine::Vec2 at = kPad;
        down(at);
        for (int i = 0; i < 150; ++i) {
            at += dir * 20;
            move(at);
            h.frames(1);
            engine::Vec3 p = position();
            ASSERT_GE(p.x, minX - 1e-4);
            ASSERT_LE(p.x, maxX + 1e-4);
            ASSERT_GE(p.y, minY - 1e-4);
            ASSERT_LE(p.y, maxY + 1e-4);
        }
        EXPECT_NEAR(position().x, dir.x > 0 ? maxX : minX, 1e-3);
        EXPECT_NEAR(position().y, dir.y > 0 ? maxY : minY, 1e-3);
        up(at);
        h.frames(60);
    }
    // Put outside by hand, the next physics step brings it back.
    manager().player->transform().setPosition(engine::Vec3{right() + 3, bottom() - 2, 0});
    h.frames(2);
    EXPECT_NEAR(position().x, maxX, 1e-4);
    EXPECT_NEAR(position().y, minY, 1e-4);
}

// The mean time between changes of a "next shot" time, over the given seconds.
double meanInterval(test::Harness& h, const std::function<double()>& next, double seconds) {
    double last = next(), first = -1, latest = 0;
    int changes = 0;
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
        h.frames(1);
        if (next() == last) continue;
        last = next();
        double now = h.time().time();
        if (first < 0)
            first = now;
        else
            ++changes;
        latest = now;
    }
    return changes > 0 ? (latest - first) / changes : 0;
}

TEST_F(ShipTest, FireRatesAndTheirPowerUpShortening) {
    struct Case {
        bool power;
        bool missiles;
        double factor;  // of the design rate
    };
    enterWithShip();
    flyIn();
    manager().missili = 1000;
    for (const Case& c :
         {Case{false, false, 1}, Case{true, false, 0.5}, Case{false, true, 1}, Case{true, true, 0.25}}) {
        SCOPED_TRACE(testing::Message()
                     << (c.missiles ? "missiles" : "guns") << (c.power ? " with power" : ""));
        engine::Vec2 at = c.missiles ? centreOf("ShipControls/ButtonMissile") : kPad;
        down(at);
        manager().activePower = c.power;
        double rate = (c.missiles ? ship().missleRate : ship().fireRate) * c.factor;
        double mean = c.missiles ? meanInterval(
                                       h, [this] { return ship().nextMissileTime(); }, 8 * rate)
                                 : meanInterval(
                                       h, [this] { return ship().nextFireTime(); }, 12 * rate);
        // A volley waits for the first physics step past its time: at most two frames late.
        EXPECT_GE(mean, rate - 1e-6);
        EXPECT_LE(mean, rate + 2.0 / 60);
        up(at);
        h.frames(10);
    }
}

TEST_F(ShipTest, AnyFingerFiresAndNoFingerHoldsFire) {
    enterWithShip();
    flyIn();
    int pointer = 1;
    for (const char* where : {"ShipControls/TouchPad", "ShipControls/ButtonShield", "Canvas/HUD/Pause"}) {
        SCOPED_TRACE(where);
        h.frames(60);  // what was fired has left the screen
        EXPECT_EQ(activeCount(pool().istanzePrefabBullet), 0);
        engine::Vec2 at = std::string(where) == "ShipControls/TouchPad" ? kPad : centreOf(where);
        down(at, pointer);
        h.frames(10);
        EXPECT_GT(activeCount(pool().istanzePrefabBullet), 0);
        move(kPad, pointer);  // lifted away from the button: no click
        up(kPad, pointer);
        ++pointer;
    }
}

TEST_F(ShipTest, EachWeaponModeHasItsVolley) {
    struct Case {
        bool one, two, three;
        std::vector<float> offsets;  // of the bullets from the gun point, in x, in the order they were taken
    };
    enterWithShip(3);  // one gun and two sidekicks
    flyIn();
    for (const Case& c : {Case{true, false, false, {0}}, Case{false, true, false, {0.03f, -0.03f}},
                          Case{false, false, true, {0, 0.06f, -0.06f}}}) {
        SCOPED_TRACE(c.offsets.size());
        h.frames(60);  // the last volley has left the screen
        ship().setWeapon(false, c.one, c.two, c.three);
        ship().ShotBullet();
        ship().ShotSidekick();
        engine::Vec3 gun = ship().shotSpawn[0]->transform().position();
        std::vector<float> seen;
        for (const auto& b : pool().istanzePrefabBullet)
            if (b->activeInHierarchy()) seen.push_back(b->transform().position().x - gun.x);
        ASSERT_EQ(seen.size(), c.offsets.size());
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.offsets[i], 1e-4);
        EXPECT_EQ(activeCount(pool().istanzePrefabMuzzle), 1 + 2);  // the gun's and each sidekick's
        EXPECT_EQ(activeCount(pool().istanzePrefabBulSide), 2);
    }
    EXPECT_EQ(pool().istanzePrefabBulSide[0]->name().str(), "BulletSidekick_3");
}

TEST_F(ShipTest, TheLaserFiresInsteadOfBulletsWhileAFingerIsDown) {
    enterWithShip();
    flyIn();
    ship().setWeapon(true, false, false, false);
    down(kPad);
    h.frames(20);
    EXPECT_TRUE(ship().laser->activeSelf());
    EXPECT_EQ(activeCount(pool().istanzePrefabBullet), 0);
    up(kPad);
    h.frames(2);
    EXPECT_FALSE(ship().laser->activeSelf());
    // Back to bullets, the beam goes at the next step with a finger down.
    ship().setWeapon(false, true, false, false);
    down(kPad);
    h.frames(10);
    EXPECT_FALSE(ship().laser->activeSelf());
    EXPECT_GT(activeCount(pool().istanzePrefabBullet), 0);
}

TEST_F(ShipTest, TheLastMissileStillFiresAFullSalvo) {
    enterWithShip();
    flyIn();
    manager().missili = 1;
    down(centreOf("ShipControls/ButtonMissile"));
    h.frames(30);
    EXPECT_EQ(h.world().findAllWithTag("Missile").size(), 2u);
    EXPECT_EQ(manager().missili, 0);
    h.seconds(3);  // none left: no more salvos, and the two have left the screen
    EXPECT_EQ(manager().missili, 0);
    EXPECT_EQ(h.world().findAllWithTag("Missile").size(), 0u);
}

}  // namespace
