#pragma once
// An enemy with its own health bar that only the ship's laser hurts: every time the beam's collider
// ("PlayerLaser") touches it, it flashes a hit and loses 2, and the bar shrinks to what is left; at 0 it
// goes with a bigger explosion.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/template_ref.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class SetBarHealthEnemy : public engine::Component {
public:
    static constexpr float kLaserLoss = 2;

    engine::TemplateRef explosionHitBoss, explosionDeadBoss;
    float maxHealth = 10;
    float currentHealth = 10;
    engine::Ref<engine::Object> healthBar;  // its x scale is the bar's fill

    static void describe(engine::Describe<SetBarHealthEnemy>& d);
    void onTriggerEnter(engine::Collider& other) override;

    void DecreaseHealth();
    void SetHealthBar(float fill);
};

}  // namespace game
