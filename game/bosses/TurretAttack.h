#pragma once
// A fixed ground turret (tag "Turret"). Its laser handler is here so far; turning, its other hits and its
// fire schedule come with the ground installations.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"  // before queries.h, whose hit record needs the whole collider
#include "engine/physics/queries.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class EnemyController;

class TurretAttack : public engine::Component {
public:
    engine::Vec3 hitSizeTurret{1, 1, 1};
    engine::Vec3 exploSizeTurret{1, 1, 1};
    engine::Ref<EnemyController> _ecTurret;  // takes the same damage, when set
    float health = 10;

    static void describe(engine::Describe<TurretAttack>& d);
    // One frame of the ship's laser on it.
    void TurretLaser(const engine::RayHit& hitPar);

    bool dead() const { return dead_; }

private:
    bool dead_ = false;
};

}  // namespace game
