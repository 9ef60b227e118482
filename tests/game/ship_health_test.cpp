// The ship's health, the respawn delay and the boss bar.
#include <gtest/gtest.h>

#include "game/core/ShipHealth.h"
#include "tests/game/game_fixture.h"

using game::HealthBarMiniBossManager;
using game::IVA_Player;
using game::OnOffPlayer;

namespace {

// Puts the world in place and then works on the singletons directly: a test sets a health value or
// a timer flag, calls one method and reads the number together with the bar or the ship's active
// state. What a method does at once is checked before time moves on, and what waits for an update
// is checked after it.
class ShipHealth : public test::GameTest {
protected:
    void SetUp() override { enterWorld(); }
    IVA_Player& health() { return *IVA_Player::ivaPlayer; }
};

TEST_F(ShipHealth, AHitBelowZeroStaysThereForTheFrame) {
    health().currentHealthPlayer = 20;
    health().DecreaseHealthPlayer(30);
    EXPECT_FLOAT_EQ(health().currentHealthPlayer, -10);
    EXPECT_FLOAT_EQ(health().healthBarPlayer->fillAmount, 0);
    // 20 - 30 leaves -10 after the call itself; it takes a frame to bring the value up to 0.
    h.frames(1);
    EXPECT_FLOAT_EQ(health().currentHealthPlayer, 0);
}

TEST_F(ShipHealth, HealingStopsAtFullHealth) {
    health().currentHealthPlayer = 80;
    health().IncreaseHealtPlayer(50);
    EXPECT_FLOAT_EQ(health().currentHealthPlayer, 100);
    // A fill that does not match a health of 100, so that a write to the bar by the next call
    // would show.
    health().healthBarPlayer->fillAmount = 0.3f;
    health().IncreaseHealtPlayer(50);  // at full health nothing changes, not even the bar
    EXPECT_FLOAT_EQ(health().healthBarPlayer->fillAmount, 0.3f);
}

TEST_F(ShipHealth, TheShipComesBackThreeSecondsAfterADeath) {
    manager().DisablePlayer();
    OnOffPlayer::onOff->activeTimer = true;
    h.seconds(2.9);
    EXPECT_FALSE(manager().player->activeSelf());
    // 2.9 + 0.2 = 3.1 s, just past the delay of 3 s.
    h.seconds(0.2);
    EXPECT_TRUE(manager().player->activeSelf());
    EXPECT_FLOAT_EQ(OnOffPlayer::onOff->time, 3);
    EXPECT_FLOAT_EQ(health().currentHealthPlayer, 100);
}

TEST_F(ShipHealth, AHeldRespawnComesOnTheFirstFrameItIsLetThrough) {
    manager().DisablePlayer();
    OnOffPlayer::onOff->enablePlayer = false;
    OnOffPlayer::onOff->activeTimer = true;
    h.seconds(10);
    EXPECT_FALSE(manager().player->activeSelf());
    OnOffPlayer::onOff->enablePlayer = true;
    h.frames(1);
    EXPECT_TRUE(manager().player->activeSelf());
}

TEST_F(ShipHealth, TheBossBarFillsAndEmpties) {
    auto& boss = *HealthBarMiniBossManager::healthBarMiniBossManager;
    manager().ActivebarMiniBoss(true);
    EXPECT_TRUE(at("Canvas/HealthBossDisplay")->activeSelf());
    EXPECT_FLOAT_EQ(boss.healthBarMiniBoss->fillAmount, 1);
    // Both values are set, since the fill is their ratio: (200 - 50) / 200 = 0.75.
    boss.maxHealthMiniBoss = boss.currentHealthMiniBoss = 200;
    boss.DecreaseHealthMiniBoss(50);
    EXPECT_FLOAT_EQ(boss.healthBarMiniBoss->fillAmount, 0.75f);
    boss.currentHealthMiniBoss = 0;
    boss.DecreaseHealthMiniBoss(5);  // at 0 it only empties the bar
    EXPECT_FLOAT_EQ(boss.currentHealthMiniBoss, 0);
    EXPECT_FLOAT_EQ(boss.healthBarMiniBoss->fillAmount, 0);
    manager().ActivebarMiniBoss(false);
    EXPECT_FALSE(at("Canvas/HealthBossDisplay")->activeSelf());
}

}  // namespace
