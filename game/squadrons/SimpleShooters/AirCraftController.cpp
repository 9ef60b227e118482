/*
 * Drives a fall by setting the body's velocity each frame, and fires one timed bullet.
 */
#include "game/squadrons/SimpleShooters/AirCraftController.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"

namespace game {

void AirCraftController::describe(engine::Describe<AirCraftController>& d) {
    using A = AirCraftController;
    d.field("bullet", &A::bullet).field("spawnBulletPoint", &A::spawnBulletPoint).method("Shoot", &A::Shoot);
    d.check([](const A& a) -> std::string {
        if (!a.bullet) return "bullet must name its bullet";
        if (!a.spawnBulletPoint) return "spawnBulletPoint must name the muzzle";
        if (!a.object().getComponent<engine::Body>()) return "the fighter needs a Body to fall";
        return {};
    });
}

void AirCraftController::onCreate() {
    speed = 0;
    timeStartSpeed = 0;
}

void AirCraftController::start() {
    invoke("Shoot", kShotDelay);
}

// The speed comes from the time flown, not from the body, so 1.5 s gives 6 units a second down.
// Setting the whole velocity also wipes out any sideways push from elsewhere.
void AirCraftController::frameStep(float dt) {
    timeStartSpeed += dt;
    speed = kAcceleration * timeStartSpeed;
    if (auto* body = object().getComponent<engine::Body>()) body->velocity = {0, -speed};
}

void AirCraftController::Shoot() {
    engine::Object* muzzle = spawnBulletPoint.get();
    if (!muzzle) return;
    // The bullet only gets its place here; no direction or speed is given to it.
    if (engine::Object* b = world().instantiate(bullet))
        b->transform().setPosition(muzzle->transform().position());
}

}  // namespace game
