#pragma once
// Steers its bullet towards the ship: at each correction it turns by at most aimingAngleLimit degrees the
// shorter way, with a random error, until maxHomingTime has passed.

#include "engine/core/sibling_ref.h"
#include "game/Barrage/BulletComponent.h"
#include "game/Barrage/PausableObject.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class HomingComponent : public PausableObject {
public:
    float firstAimingTime = 0;       // delay before the first correction
    float aimingInterval = 0;        // seconds between corrections; 0 = every frame
    float angularAccuracyAngle = 0;  // width of the random aiming error
    float aimingAngleLimit = 10;     // largest turn per correction, degrees
    float maxHomingTime = 4;         // seconds after which it stops steering

    static void describe(engine::Describe<HomingComponent>& d);
    void start() override;
    void UpdateProcess() override;

private:
    void UpdateProcess(float deltaTime);

    float aimingTimer = 0;
    float homingTimer = 0;
    engine::SiblingRef<BulletComponent> bullet_;
};

}  // namespace game
