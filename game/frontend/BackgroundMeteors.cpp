/*
 * Spawns one drifting meteor per call and sets its place, tilt, size and velocity; without a
 * template nothing happens.
 */
#include "game/frontend/BackgroundMeteors.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"

namespace game {

void spawnBackgroundMeteor(engine::World& world, const engine::TemplateRef& t, float scaleMin, float scaleMax,
                           float speedMin, float speedMax) {
    if (!t) return;
    auto& r = engine::random();
    float side = r.range(0, 1) == 0 ? 1.0f : -1.0f;
    float scale = r.range(scaleMin, scaleMax);
    float speed = r.range(speedMin, speedMax);
    engine::Vec3 at{-4 * side, r.range(-4.5f, 4.5f), 0};
    // The tilt also sets the course: with side 1 it starts at x = -4, turned 45 degrees, and moves
    // against its own up direction.
    engine::Object* o = world.instantiate(t, at, side * 45);
    if (!o) return;
    o->transform().setLocalScale({scale, scale, 1});
    // Down and across, away from the side it came from.
    if (auto* body = o->getComponent<engine::Body>()) body->velocity = o->transform().up() * -speed;
}

}  // namespace game
