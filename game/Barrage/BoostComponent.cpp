/*
 * Counts time from start() and, at boostTime, passes the new speed and acceleration to the bullet
 * on the same object, then stays idle.
 */
#include "game/Barrage/BoostComponent.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "game/Barrage/BulletComponent.h"

namespace game {

void BoostComponent::describe(engine::Describe<BoostComponent>& d) {
    d.field("boostTime", &BoostComponent::boostTime)
        .field("boostSpeed", &BoostComponent::boostSpeed)
        .field("boostacceleration", &BoostComponent::boostacceleration);
}

void BoostComponent::start() {
    timer = 0;
    boostFlag = false;
    // Looked up only here, so a bullet added later gets no boost.
    bullet_ = object().getComponent<BulletComponent>();
}

void BoostComponent::UpdateProcess() {
    UpdateProcess(world().time().deltaTime());
}

void BoostComponent::UpdateProcess(float deltaTime) {
    if (boostFlag) return;
    timer += deltaTime;
    if (timer < boostTime) return;
    boostFlag = true;
    // SetSpeed() leaves the bullet's initialSpeed alone, so InitializeSpeed() still goes back to
    // the launch speed.
    if (BulletComponent* b = bullet_.get()) b->SetSpeed(boostSpeed, boostacceleration);
}

}  // namespace game
