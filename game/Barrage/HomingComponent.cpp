/*
 * Turns a bullet towards a target in limited steps. Each frame adds to the total homing time, then
 * runs down the wait for the next correction; when that is over, the code finds the target, adds
 * the random error and passes the bullet a new heading. Without a target or a bullet the
 * correction is dropped, and the next try waits for the interval again.
 */
#include "game/Barrage/HomingComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/Barrage/AimTarget.h"
#include "game/Barrage/BulletComponent.h"
#include "game/Barrage/Heading.h"

namespace game {

void HomingComponent::describe(engine::Describe<HomingComponent>& d) {
    using H = HomingComponent;
    d.field("firstAimingTime", &H::firstAimingTime)
        .field("aimingInterval", &H::aimingInterval)
        .field("angularAccuracyAngle", &H::angularAccuracyAngle)
        .field("aimingAngleLimit", &H::aimingAngleLimit)
        .field("maxHomingTime", &H::maxHomingTime);
}

void HomingComponent::start() {
    homingTimer = 0;
    aimingTimer = firstAimingTime;
    bullet_.set(*this, object().getComponent<BulletComponent>());
}

void HomingComponent::UpdateProcess() {
    UpdateProcess(world().time().deltaTime());
}

void HomingComponent::UpdateProcess(float deltaTime) {
    homingTimer += deltaTime;
    if (homingTimer >= maxHomingTime) return;
    if (aimingTimer > 0) {
        aimingTimer -= deltaTime;
        return;
    }
    // Adding keeps the overshoot of the last wait; with an interval of 0 the timer stays at or
    // below 0 and every frame corrects.
    aimingTimer += aimingInterval;
    const engine::Vec3 here = transform().position();
    engine::Object* target = aimTarget(world(), here);
    if (!target) return;
    const engine::Vec3 p = target->transform().position();
    float t = headingAlong(engine::Vec2{p.x - here.x, p.y - here.y}.normalized());
    t += engine::random().range(-angularAccuracyAngle / 2, angularAccuracyAngle / 2);
    BulletComponent* b = bullet_.get(*this);
    if (!b) return;
    const float a = b->Angle();
    float d = a - t;
    // Wraps the difference into 0..360, and the next line makes it the shorter turn. From heading
    // 350 to 20, d goes from 330 to -30, is limited to -10, and the bullet aims at 360.
    d = std::clamp(d - 360 * std::floor(d / 360), 0.0f, 360.0f);
    if (d > 180) d -= 360;
    d = std::clamp(d, -aimingAngleLimit, aimingAngleLimit);
    b->Aim(a - d);
}

}  // namespace game
