#pragma once
// A pickup: a pooled coin or a power-up made by the drop generator. It bursts out a little when it appears,
// then falls; coins are pulled to the ship while the magnet runs. The ship collects it on contact. Below the
// view it is switched off (a coin goes back to its pool).

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics/body.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class PowerUp : public engine::Component {
public:
    static constexpr float kBurstSeconds = 0.4f;
    static constexpr float kMagnetSpeed = 5;
    static constexpr float kMagnetReach = 4;  // units from the ship
    static constexpr float kAcceleratorStart = 0.5f, kAcceleratorMax = 2;
    static constexpr float kBelowView = 0.5f;

    static inline engine::Ref<PowerUp> singPU;  // the pickup that started last

    bool isCoin = true;

    static void describe(engine::Describe<PowerUp>& d);
    void onEnable() override;
    void start() override;
    void frameStep(float dt) override;
    void physicsStep(float step) override;
    // One step of the magnet's pull.
    void Magnete(float step);

    float acceleratorValue() const { return accelerator; }
    float speedMultiValue() const { return speedMulti; }

private:
    void burst();

    engine::Ref<engine::Body> rbPowerup;
    engine::Ref<engine::Object> targetCoin;
    engine::Ref<engine::Object> playerCoin;
    float speedDown = 1.5f;
    float timeUp = kBurstSeconds;
    float speedCoins = kMagnetSpeed;
    float accelerator = kAcceleratorStart;
    float speedMulti = 0;  // drawn at start; the very first enabling comes before it
};

}  // namespace game
