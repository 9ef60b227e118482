#pragma once
// The ship's shield, on its shield child. It stops the enemies' ordinary bullets and shows where they and
// enemy lasers strike it; whether the ship itself is hurt is the ship's decision.

#include "engine/core/component.h"
#include "engine/physics/collider.h"  // before queries.h, whose hit record needs the whole collider
#include "engine/physics/queries.h"

namespace game {

class ShieldPlayer : public engine::Component {
public:
    static constexpr float kLaserImpactScale = 2;

    void onTriggerEnter(engine::Collider& other) override;
    // One frame of an enemy laser on the shield.
    void LaserImpact(const engine::RayHit& hitShield);
};

}  // namespace game
