/*
 * Keeps the health numbers of the ship and the boss, shows them as the fill of their bar images,
 * and counts down the respawn. A health change writes the fill at once as a fraction of the
 * maximum, while the frame steps only bring the stored number back into range. The components
 * reach one another through static references set in onCreate.
 */
#include "game/core/ShipHealth.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "game/core/ManagerGeneraly.h"

namespace game {

// --- IVA_Player ---

void IVA_Player::describe(engine::Describe<IVA_Player>& d) {
    d.field("maxHealthPlayer", &IVA_Player::maxHealthPlayer)
        .field("healthBarPlayer", &IVA_Player::healthBarPlayer);
}

void IVA_Player::start() {
    currentHealthPlayer = maxHealthPlayer;
}

void IVA_Player::frameStep(float) {
    currentHealthPlayer = std::clamp(currentHealthPlayer, 0.0f, 100.0f);
}

void IVA_Player::showHealth() {
    // A maximum of 0 or less leaves the bar as it was, which avoids a division by zero.
    if (healthBarPlayer && maxHealthPlayer > 0)
        healthBarPlayer->fillAmount = std::clamp(currentHealthPlayer / maxHealthPlayer, 0.0f, 1.0f);
}

// The test looks at the health before the hit: with 10 left, a hit of 25 stores -15 and the
// clamped fill shows 0. Another hit before the next frame step takes the other branch and stores
// exactly 0.
void IVA_Player::DecreaseHealthPlayer(float decrease) {
    if (currentHealthPlayer > 0) {
        currentHealthPlayer -= decrease;
        showHealth();
    } else {
        currentHealthPlayer = 0;
        if (healthBarPlayer) healthBarPlayer->fillAmount = 0;
    }
}

void IVA_Player::IncreaseHealtPlayer(float increase) {
    // At or above the maximum neither the health nor the bar changes; below it, 90 of 100 plus 25
    // stops at 100.
    if (maxHealthPlayer <= currentHealthPlayer) return;
    currentHealthPlayer = std::min(currentHealthPlayer + increase, maxHealthPlayer);
    showHealth();
}

void IVA_Player::SetHealthBarPlayer(float myHealthPlayer) {
    if (healthBarPlayer) healthBarPlayer->fillAmount = myHealthPlayer;
}

// --- OnOffPlayer ---

void OnOffPlayer::onCreate() {
    activeTimer = false;
    onOff = this;
    time = kRespawnDelay;
}

void OnOffPlayer::frameStep(float dt) {
    if (!activeTimer) return;
    time -= dt;
    // While a respawn is held, the time runs on; the ship comes back on the first frame it is let.
    if (time <= 0 && enablePlayer) {
        if (ManagerGeneraly* m = ManagerGeneraly::instance.get()) m->ActivePlayer();
        // The timer disarms and refills itself, so the next delay needs nothing but activeTimer
        // set again.
        activeTimer = false;
        time = kRespawnDelay;
    }
}

// --- bars ---

void BarPlayer::start() {
    object().setActive(false);
}

void BarPlayer::EnableBarPlayer() {
    // Showing the bar also refills the ship's health, so this is more than a display switch.
    if (IVA_Player* h = IVA_Player::ivaPlayer.get()) {
        h->currentHealthPlayer = 100;
        h->SetHealthBarPlayer(1);
    }
    object().setActive(true);
}

void BarPlayer::DisableBarPlayer() {
    object().setActive(false);
}

void BarMiniBoss::start() {
    object().setActive(false);
}

void BarMiniBoss::EnableBarMiniBoss() {
    // Only the image is filled here; currentHealthMiniBoss stays as it is.
    if (auto* m = HealthBarMiniBossManager::healthBarMiniBossManager.get()) m->SetHealthBarMiniBoss(1);
    object().setActive(true);
}

void BarMiniBoss::DisableBarMiniBoss() {
    object().setActive(false);
}

// --- HealthBarMiniBossManager ---

void HealthBarMiniBossManager::describe(engine::Describe<HealthBarMiniBossManager>& d) {
    d.field("maxHealthMiniBoss", &HealthBarMiniBossManager::maxHealthMiniBoss)
        .field("healthBarMiniBoss", &HealthBarMiniBossManager::healthBarMiniBoss);
}

void HealthBarMiniBossManager::frameStep(float) {
    currentHealthMiniBoss = std::max(currentHealthMiniBoss, 0.0f);
}

// With a maximum of 200 and 50 left, a hit of 30 leaves 20 and a fill of 0.1. While the maximum is
// 0 the health still drops, but the fill is not redrawn until a hit finds the health at 0 or
// below.
void HealthBarMiniBossManager::DecreaseHealthMiniBoss(float decrease) {
    if (currentHealthMiniBoss > 0) {
        currentHealthMiniBoss -= decrease;
        if (healthBarMiniBoss && maxHealthMiniBoss > 0)
            healthBarMiniBoss->fillAmount = std::clamp(currentHealthMiniBoss / maxHealthMiniBoss, 0.0f, 1.0f);
    } else {
        currentHealthMiniBoss = 0;
        if (healthBarMiniBoss) healthBarMiniBoss->fillAmount = 0;
    }
}

void HealthBarMiniBossManager::SetHealthBarMiniBoss(float fill) {
    if (healthBarMiniBoss) healthBarMiniBoss->fillAmount = fill;
}

}  // namespace game
