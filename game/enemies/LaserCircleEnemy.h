#pragma once
// A laser ring (tag "LaserCircle") carried by the snake's special bullet and boss attacks. The ship loses
// `damageLaserCircle` for each physics step it stays inside with its shield down; the ring only shows the
// hits, on the ship or on its shield.

#include "engine/core/component.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class LaserCircleEnemy : public engine::Component {
public:
    float damageLaserCircle = 1;

    float DamageEnemyLaserCircle() const { return damageLaserCircle; }

    static void describe(engine::Describe<LaserCircleEnemy>& d);
    void onTriggerStay(engine::Collider& other) override;
};

}  // namespace game
