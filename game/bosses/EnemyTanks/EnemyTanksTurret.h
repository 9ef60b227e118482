#pragma once
// The turret on a tank hull (tag "Turret_Tank"). Its laser handler is here so far; turning and its other
// hits come with the ground installations.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"  // before queries.h, whose hit record needs the whole collider
#include "engine/physics/queries.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class EnemyTanksTurret : public engine::Component {
public:
    engine::Vec3 hitSizeTurret{1, 1, 1};
    engine::Vec3 exploSizeTurret{1, 1, 1};
    float health = 10;

    static void describe(engine::Describe<EnemyTanksTurret>& d);
    // One frame of the ship's laser on it.
    void TurretLaser(const engine::RayHit& hitPar);

    bool dead() const { return dead_; }

private:
    bool dead_ = false;
};

}  // namespace game
