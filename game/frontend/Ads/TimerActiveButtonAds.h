#pragma once
// The cooldowns of the four ad buttons (coins, missiles, magnets, shields), kept across scene loads. A
// running cooldown grows by 0.0003 a physics step (66.68 s at 50 steps a second) and returns to 0 at 1; it
// stands still while the time scale is 0.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class TimerActiveButtonAds : public engine::Component {
public:
    static inline engine::Ref<TimerActiveButtonAds> instance;
    static constexpr float kStep = 0.0003f;

    bool _timerOnMissle = false, _timerOnShields = false, _timerOnMagnete = false, _timerOnCoins = false;
    float countTimeMissle = 0, countTimeShields = 0, countTimeMagnete = 0, countTimeCoins = 0;

    void onCreate() override;
    void physicsStep(float step) override;
};

}  // namespace game
