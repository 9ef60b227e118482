#pragma once
// A cannon tower (tag "Turret_2"): its turret part can be shot off, leaving the tower standing. Its laser
// handler is here so far; turning, volleys, the wreck and its other hits come with the ground installations.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"  // before queries.h, whose hit record needs the whole collider
#include "engine/physics/queries.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class EnemyController;

class Towers_03_Manager : public engine::Component {
public:
    engine::Ref<engine::Object> destroyChildTurret;  // the turret part; destroying it is the tower's death
    engine::Vec3 hitSizeTurret{1, 1, 1};
    engine::Vec3 exploSizeTurret{1, 1, 1};
    engine::Ref<EnemyController> _ecTurret;  // takes the same damage, when set
    float health = 10;

    static void describe(engine::Describe<Towers_03_Manager>& d);
    // One frame of the ship's laser on it; nothing once its turret part is gone.
    void Turret_2_Laser(const engine::RayHit& hitPar);

    bool dead() const { return dead_; }

private:
    bool dead_ = false;
};

}  // namespace game
