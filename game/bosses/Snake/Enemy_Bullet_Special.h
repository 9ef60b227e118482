#pragma once
// The snake's special bullet (tag "EnemyShotSpecial"): the ship takes `damage` from it, its own shield does
// not stop it, and the ship's laser bursts it. Its flight, laser ring and other hits come with the snakes.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"  // before queries.h, whose hit record needs the whole collider
#include "engine/physics/queries.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class Enemy_Bullet_Special : public engine::Component {
public:
    float damage = 10;
    engine::Vec3 hitSize{1, 1, 1};  // scale of its burst

    static void describe(engine::Describe<Enemy_Bullet_Special>& d);
    // One frame of the ship's laser on it: it bursts.
    void LifeDestroyLaser(const engine::RayHit& hit);

private:
    bool burst_ = false;
};

}  // namespace game
