// The touch pad, the hold buttons and what the ship does with them, the weapon switcher.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "game/core/Touch.h"
#include "game/core/TouchShieldPlayer.h"
#include "game/core/WeaponSwitcher.h"
#include "tests/game/ship_fixture.h"

namespace {

using engine::Vec2;
using engine::ui::PointerEvent;
using test::ShipTest;
using State = game::Player_Script::Player_State;

// The pad on its own, fed pointer events directly.
class TouchPad : public test::GameTest {
protected:
    TouchPad() : pad(h.make("Pad").addComponent<game::Touch>()) { pad.smooting = 10; }
    void down(int id, Vec2 at) { pad.pointerDown(PointerEvent{id, at}); }
    void drag(int id, Vec2 at) { pad.pointerDrag(PointerEvent{id, at}); }
    void lift(int id, Vec2 at) { pad.pointerUp(PointerEvent{id, at}); }
    // What the ship reads over a physics step.
    Vec2 step() { return pad.GetDirection(0.02f); }

    game::Touch& pad;
};

TEST_F(TouchPad, FollowsOneFingerOnly) {
    down(1, {100, 100});
    drag(1, {110, 100});
    down(2, {300, 300});  // a second finger is ignored
    drag(2, {300, 400});
    EXPECT_EQ(pad.directionRaw, (Vec2{10, 0}));
    lift(2, {300, 400});
    EXPECT_TRUE(pad.touched());
    EXPECT_NEAR(step().x, 0.2f, 1e-5);  // smooting x step toward (1, 0)
    drag(1, {110, 120});
    EXPECT_EQ(pad.directionRaw, (Vec2{0, 20}));
    lift(1, {110, 120});
    EXPECT_FALSE(pad.touched());
    // Now the other finger may take the pad.
    down(2, {50, 50});
    EXPECT_TRUE(pad.touched());
}

TEST_F(TouchPad, TinyStepsCountAsNoDirectionButAreKept) {
    down(1, {100, 100});
    drag(1, {100.005f, 100});
    EXPECT_NEAR(pad.directionRaw.x, 0.005f, 1e-5);
    EXPECT_EQ(step(), (Vec2{0, 0}));
    // Measured from where the last counted step ended, not from the last event.
    drag(1, {100.02f, 100});
    EXPECT_GT(step().x, 0);
}

TEST_F(TouchPad, ARestingFingerAndALiftedOneStopSteeringButKeepTheLastStep) {
    down(1, {100, 100});
    drag(1, {104, 103});
    for (int i = 0; i < 10; ++i)
        step();
    EXPECT_NEAR(step().length(), 1, 1e-5);
    h.frames(1);  // the step that moved
    h.frames(1);  // a frame without movement: no direction
    Vec2 smoothed = step();
    EXPECT_LT(smoothed.length(), 1);
    for (int i = 0; i < 10; ++i)
        smoothed = step();
    EXPECT_EQ(smoothed, (Vec2{0, 0}));

    drag(1, {110, 103});
    lift(1, {110, 103});
    EXPECT_EQ(pad.directionRaw, (Vec2{6, 0}));  // kept: the ship still reads its length
    down(1, {200, 200});
    EXPECT_EQ(step(), (Vec2{0, 0}));  // a new touch starts from no direction
}

TEST_F(ShipTest, AHoldButtonStaysHeldUntilItsOwnFingerLifts) {
    enterWithShip();
    auto& button = *at("ShipControls/ButtonShield")->getComponent<game::TouchShieldPlayer>();
    Vec2 on = centreOf("ShipControls/ButtonShield");
    down(on, 4);
    h.frames(1);
    EXPECT_TRUE(button.OnShield());
    down(on, 5);  // another finger on it changes nothing
    up(on, 5);
    move(kPad, 4);  // slid off: still held
    h.frames(1);
    EXPECT_TRUE(button.OnShield());
    up(kPad, 4);
    h.frames(1);
    EXPECT_FALSE(button.OnShield());
}

TEST_F(ShipTest, MissilesFlyDuringTheFlyInWhileShieldAndMagnetWaitForPlay) {
    enterWithShip();
    manager().missili = manager().shield = manager().magnete = 5;
    down(centreOf("ShipControls/ButtonMissile"), 1);
    down(centreOf("ShipControls/ButtonShield"), 2);
    down(centreOf("ShipControls/ButtonMagnet"), 3);
    h.frames(10);
    ASSERT_EQ(ship().playerState, State::IN_SCENE);
    EXPECT_EQ(manager().missili, 3);  // one salvo from two launch points
    EXPECT_EQ(manager().shield, 5);
    EXPECT_EQ(manager().magnete, 5);
    EXPECT_FALSE(ship().shield->activeSelf());

    flyIn();
    h.frames(2);
    EXPECT_TRUE(ship().shield->activeSelf());
    EXPECT_TRUE(ship().shield->getComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(manager().effectMagnete);
    EXPECT_FALSE(ship().onOffMagnete);
    // Held on, while both run: nothing more is spent.
    h.seconds(3);
    EXPECT_EQ(manager().shield, 4);
    EXPECT_EQ(manager().magnete, 4);
}

TEST_F(ShipTest, WithNoneLeftTheButtonsStartNothing) {
    enterWithShip();
    flyIn();
    manager().shield = manager().magnete = 0;
    down(centreOf("ShipControls/ButtonShield"), 1);
    down(centreOf("ShipControls/ButtonMagnet"), 2);
    h.frames(10);
    EXPECT_FALSE(ship().shield->activeSelf());
    EXPECT_FALSE(manager().effectMagnete);
    EXPECT_TRUE(ship().onOffMagnete);  // the magnet may start as soon as one is bought
}

TEST_F(ShipTest, TheWeaponSwitcherSetsTheShipsShotTemplate) {
    enterWithShip();
    h.frames(1);
    auto& switcher = h.make("Switcher").addComponent<game::WeaponSwitcher>();
    switcher.SwitchWeapon(0);
    EXPECT_TRUE(h.log().contains("WEAPONSWITCHER SwitchWeapon Failed: WeaponPref non found"));
    switcher.weaponPref = {h.world().findTemplate("BulletPlayer_1"),
                           h.world().findTemplate("BulletPlayer_2")};
    switcher.SwitchWeapon(1);
    EXPECT_EQ(ship().shot.name(), "BulletPlayer_2");
    switcher.SwitchWeapon(2);  // outside the list: nothing changes
    switcher.SwitchWeapon(-1);
    EXPECT_EQ(ship().shot.name(), "BulletPlayer_2");

    // Made while no ship is shown, it has none to set.
    manager().DisablePlayer();
    auto& late = h.make("Late").addComponent<game::WeaponSwitcher>();
    late.SwitchWeapon(0);
    EXPECT_TRUE(h.log().contains("WEAPONSWITCHER SwitchWeapon Failed: PlayerScript non found"));
}

}  // namespace
