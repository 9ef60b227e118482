#pragma once
// A still shooter on a path wave: now and then (a 30 to 49 % roll, then a wait of 1.5 to 6.5 s) one boss
// bullet aimed at the ship.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class EnemyPath : public engine::Component {
public:
    engine::Ref<engine::Object> _PointSpawnBullet;
    engine::Ref<engine::Object> _playerShip;

    static void describe(engine::Describe<EnemyPath>& d);
    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;

    engine::Routine _Shots();
};

}  // namespace game
