#pragma once
// Gives its bullet a new speed and acceleration once, after a time.

#include "engine/core/handle.h"
#include "game/Barrage/BulletComponent.h"
#include "game/Barrage/PausableObject.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class BoostComponent : public PausableObject {
public:
    float boostTime = 0.9f;  // seconds until the boost
    float boostSpeed = 3;
    float boostacceleration = 2;

    static void describe(engine::Describe<BoostComponent>& d);
    void start() override;
    void UpdateProcess() override;

private:
    void UpdateProcess(float deltaTime);

    float timer = 0;
    bool boostFlag = false;
    engine::Ref<BulletComponent> bullet_;
};

}  // namespace game
