// Pickups and the 20-second timers of weapons, power, shield and magnet; the ship's invulnerability.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "game/core/Player_Script.h"
#include "game/core/ShipHealth.h"
#include "tests/game/game_fixture.h"

using game::Player_Script;

namespace {

class Pickups : public test::GameTest {
protected:
    // The tests reach the ship through manager().player, which ship() dereferences without a
    // check, so the ship is activated and given a frame before any test body runs.
    void SetUp() override {
        enterWorld();
        manager().ActivePlayer();
        h.frames(1);
    }
    Player_Script& ship() { return *manager().player->getComponent<Player_Script>(); }
    bool shown(const char* path) { return at(path) && at(path)->activeSelf(); }
    // Exactly one of the four flags may be set. They are added up as numbers, and any sum other
    // than 1 gives "several", which also covers the case of no weapon at all.
    std::string weapon() {
        Player_Script& s = ship();
        int set = s.activeLaser + s.one + s.two + s.three;
        if (set != 1) return "several";
        return s.activeLaser ? "laser" : s.one ? "single" : s.two ? "double" : "triple";
    }
    float fill(const char* path) { return at(path)->getComponent<engine::ui::Image>()->fillAmount; }
};

TEST_F(Pickups, EachTagHasItsEffect) {
    // Everything starts from a known value so that the checks below read as the size of each
    // pickup: 1 coin, 6 missiles, 3 shields, 5 magnets, and 50 health on top of 20.
    manager().coins = manager().missili = manager().shield = manager().magnete = 0;
    game::IVA_Player::ivaPlayer->currentHealthPlayer = 20;
    manager().MultiShot("Coin");
    manager().MultiShot("MissilePack");
    manager().MultiShot("ShieldPlayer");
    manager().MultiShot("Magnete");
    manager().MultiShot("HealtPlayer");
    manager().MultiShot("Enemy");  // not a pickup: nothing
    EXPECT_EQ(manager().coins, 1);
    EXPECT_EQ(manager().missili, 6);
    EXPECT_EQ(manager().shield, 3);
    EXPECT_EQ(manager().magnete, 5);
    EXPECT_FLOAT_EQ(game::IVA_Player::ivaPlayer->currentHealthPlayer, 70);
    manager().MultiShot("BonusPowerPlayer");
    EXPECT_TRUE(manager().activePower);
    EXPECT_TRUE(shown("Canvas/HUD/PowerIcon"));
    struct Weapon {
        const char* tag;
        const char* mode;
        const char* icon;
    };
    // The weapons are picked up one after another with no time in between, so each must switch off
    // the mode and the icon of the one before it, not just turn on its own.
    for (Weapon w : {Weapon{"LaserPU", "laser", "Canvas/HUD/LaserIcon"},
                     Weapon{"BulletDouble", "double", "Canvas/HUD/DoubleFireIcon"},
                     Weapon{"BulletTriple", "triple", "Canvas/HUD/TripleFireIcon"}}) {
        manager().MultiShot(w.tag);
        EXPECT_EQ(weapon(), w.mode) << w.tag;
        for (const char* icon :
             {"Canvas/HUD/LaserIcon", "Canvas/HUD/DoubleFireIcon", "Canvas/HUD/TripleFireIcon"})
            EXPECT_EQ(shown(icon), std::string(icon) == w.icon) << w.tag << " " << icon;
    }
}

// The second pickup at 15 s moves the end from 20 s to 35 s. The checks sit half a second either
// side of that, at 34.5 s and 35.5 s, when the ship falls back to the single shot.
TEST_F(Pickups, AWeaponLastsTwentySecondsAndASecondPickupStartsItAgain) {
    manager().MultiShot("LaserPU");
    h.seconds(15);
    EXPECT_EQ(weapon(), "laser");
    manager().MultiShot("LaserPU");
    h.seconds(19.5);
    EXPECT_EQ(weapon(), "laser");  // 34.5 s after the first
    h.seconds(1);
    EXPECT_EQ(weapon(), "single");
    EXPECT_FALSE(shown("Canvas/HUD/LaserIcon"));
}

// The laser's own 20 seconds would run out 15 s after the triple shot is taken. That the triple
// shot still holds at 19.5 s shows the old timer no longer acts on the new weapon.
TEST_F(Pickups, AnotherWeaponEndsTheLaserAtOnce) {
    manager().MultiShot("LaserPU");
    h.seconds(5);
    manager().MultiShot("BulletTriple");
    EXPECT_EQ(weapon(), "triple");
    EXPECT_FALSE(shown("Canvas/HUD/LaserIcon"));
    h.seconds(19.5);
    EXPECT_EQ(weapon(), "triple");
    h.seconds(1);
    EXPECT_EQ(weapon(), "single");
}

// The bar fills as the time is used up: 10 of 20 seconds is 0.5. A second pickup sends it back to
// the start, and the frame after it lets the new timer write the bar.
TEST_F(Pickups, APowerPickupDuringThePowerRestartsItsBar) {
    manager().MultiShot("BonusPowerPlayer");
    h.seconds(10);
    EXPECT_NEAR(fill("Canvas/HUD/PowerBarTrack/PowerBar"), 0.5f, 0.01f);
    manager().MultiShot("BonusPowerPlayer");
    h.frames(1);
    EXPECT_LT(fill("Canvas/HUD/PowerBarTrack/PowerBar"), 0.01f);
    h.seconds(19.5);
    EXPECT_TRUE(manager().activePower);
    h.seconds(1);
    EXPECT_FALSE(manager().activePower);
    EXPECT_FALSE(shown("Canvas/HUD/PowerIcon"));
}

TEST_F(Pickups, APauseFreezesTheTimersAndTheInvulnerability) {
    manager().MultiShot("BulletDouble");
    h.seconds(2);
    float before = fill("Canvas/HUD/DoubleFireBarTrack/DoubleFireBar");
    float invulnerable = manager().timerX;
    manager().stateAnim =
        game::ManagerGeneraly::State_Anim::BREAK;  // in play: the start menu holds time no more
    h.time().setTimeScale(0);
    // Frames keep running for 30 s, longer than the whole weapon timer, so the timers must count
    // scaled time. If they counted real time, the double shot would be gone by now.
    h.seconds(30);
    EXPECT_FLOAT_EQ(fill("Canvas/HUD/DoubleFireBarTrack/DoubleFireBar"), before);
    EXPECT_FLOAT_EQ(manager().timerX, invulnerable);
    EXPECT_EQ(weapon(), "double");
}

// Setting triggerSwitch to false is what marks the ship as just respawned. 3.8 s falls just short
// of the 3.9 and 4.0 s just past it; then the collider and the flag both come back on their own.
TEST_F(Pickups, AfterARespawnTheShipCannotBeHitFor3Point9Seconds) {
    auto* collider = manager().player->getComponent<engine::Collider>();
    ship().triggerSwitch = false;
    EXPECT_FALSE(collider->enabled());
    h.seconds(3.8);
    EXPECT_FALSE(collider->enabled());
    h.seconds(0.2);
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(ship().triggerSwitch);
}

TEST_F(Pickups, TheShieldRunsTwentySecondsWithItsCollider) {
    manager().ResetShield();
    engine::Object* shield = ship().shield.get();
    ASSERT_TRUE(shield->activeSelf());
    EXPECT_TRUE(shield->getComponent<engine::Collider>()->enabled());
    // 16 of 20 seconds fills the bar to 0.8. The warning shows in its colour, with green pulled
    // down while red stays at 0.98. Five more seconds make 21, past the end of the shield.
    h.seconds(16);  // past 0.7 of the bar: it warns
    auto* bar = at("Canvas/HUD/ShieldBarTrack/ShieldBar")->getComponent<engine::ui::Image>();
    EXPECT_FLOAT_EQ(bar->color.r, 0.98f);
    EXPECT_LT(bar->color.g, 0.847f);
    h.seconds(5);
    EXPECT_FALSE(shield->activeSelf());
    EXPECT_FALSE(shield->getComponent<engine::Collider>()->enabled());
}

// DisactiveEffectMagnete does not end the magnet at once: it starts the 20 seconds after which the
// magnet ends. The two flags are set by hand to the state of a running magnet, and onOffMagnete
// turning true again is what allows the next one.
TEST_F(Pickups, TheMagnetEndsAndMayBeStartedAgain) {
    manager().effectMagnete = true;
    ship().onOffMagnete = false;
    manager().DisactiveEffectMagnete();
    h.seconds(19.5);
    EXPECT_TRUE(manager().effectMagnete);
    h.seconds(1);
    EXPECT_FALSE(manager().effectMagnete);
    EXPECT_TRUE(ship().onOffMagnete);
}

}  // namespace
