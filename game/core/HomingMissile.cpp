#include "game/core/HomingMissile.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace game {

void HomingMissile::describe(engine::Describe<HomingMissile>& d) {
    d.field("speed", &HomingMissile::speed)
        .field("rotateSpeed", &HomingMissile::rotateSpeed)
        .field("damMissle", &HomingMissile::damMissle);
}

void HomingMissile::onCreate() {
    objOn = false;
    engine::render::CameraView view = engine::render::mainView(world());
    max = view.viewportToWorld({1, 1});
    min = view.viewportToWorld({0, 0});
    rb = object().getComponent<engine::Body>();
}

void HomingMissile::physicsStep(float) {
    engine::Vec2 p = transform().position().xy();
    if (p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y) world().destroy(object());
    SelectTargets();
}

void HomingMissile::SelectTargets() {
    // Without a target the missile straightens and flies up.
    transform().setRotation(0);
    if (engine::Body* b = rb.get()) {
        b->velocity = engine::Vec2{0, 1} * speed;
        b->angularVelocity = 0;
    }
}

}  // namespace game
