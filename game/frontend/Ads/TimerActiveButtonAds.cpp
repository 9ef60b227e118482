/*
 * Steps four independent cooldowns in the physics step: one whose flag is up climbs until it
 * reaches 1, then lowers its own flag and starts from 0 next time.
 */
#include "game/frontend/Ads/TimerActiveButtonAds.h"

#include "engine/core/world.h"

namespace game {
namespace {

void advance(bool& running, float& progress) {
    if (!running) return;
    progress += TimerActiveButtonAds::kStep;
    if (progress >= 1) {
        running = false;
        progress = 0;
    }
}

}  // namespace

void TimerActiveButtonAds::onCreate() {
    // A second copy removes itself before it reaches the resets below, so the cooldowns held by
    // the first instance keep their progress.
    if (instance && instance.get() != this) {
        world().destroy(object());
        return;
    }
    instance = this;
    world().keepAcrossLoads(object());
    _timerOnMissle = _timerOnShields = _timerOnMagnete = _timerOnCoins = false;
    countTimeMissle = countTimeShields = countTimeMagnete = countTimeCoins = 0;
}

void TimerActiveButtonAds::physicsStep(float) {
    advance(_timerOnMissle, countTimeMissle);
    advance(_timerOnShields, countTimeShields);
    advance(_timerOnMagnete, countTimeMagnete);
    advance(_timerOnCoins, countTimeCoins);
}

}  // namespace game
