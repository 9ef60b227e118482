#pragma once
// An enemy's shield (tag "ShieldEnemy"), switched on and off by its carrier: it soaks up the ship's fire.
// Bullets are switched off and missiles burst on it, the ship and its shield show where they touch it, and
// a laser beam sparks on it without reaching the enemy behind. What the ship loses touching it is the
// ship's own rule.

#include "engine/core/component.h"
#include "engine/physics/collider.h"  // before queries.h, whose hit record needs the whole collider
#include "engine/physics/queries.h"

namespace game {

class Shield_Enemy : public engine::Component {
public:
    static constexpr float kLaserSparkScale = 3;
    static constexpr float kShipShieldHitScale = 2;

    // One frame of a laser beam on the shield.
    void LaserImpact_Enemy(const engine::RayHit& hitPar);
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
