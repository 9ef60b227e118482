/*
 * Registers the component classes, then calls PhysicsSystem::of only for its effect on the world,
 * dropping the result.
 */
#include "engine/physics/install.h"

#include "engine/core/describe.h"
#include "engine/physics/physics_system.h"

namespace engine::physics {

void install(World& world) {
    registerClass<Body>("Body");
    registerClass<CircleCollider>("Circle");
    registerClass<BoxCollider>("Box");
    registerClass<PolygonCollider>("Polygon");
    PhysicsSystem::of(world);
}

}  // namespace engine::physics
