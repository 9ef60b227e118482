/*
 * Forwards each query to the physics of the current world, putting the mask and the out vector in
 * the order that system takes them. The forms that return a vector make a new one per call and
 * fill it through the forms that take the caller's, so a frequent caller can keep one vector for
 * reuse. Building a mask needs no world.
 */
#include "engine/physics/queries.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace engine {

Transform* RayHit::transform() const {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

RayHit rayCast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    return PhysicsSystem::of(World::current()).rayCast(origin, direction, distance, mask);
}

std::vector<RayHit> lineCast(Vec2 from, Vec2 to, LayerMask mask) {
    std::vector<RayHit> out;
    lineCast(from, to, out, mask);
    return out;
}

void lineCast(Vec2 from, Vec2 to, std::vector<RayHit>& out, LayerMask mask) {
    PhysicsSystem::of(World::current()).lineCast(from, to, mask, out);
}

std::vector<Collider*> overlapCircle(Vec2 center, float radius, LayerMask mask) {
    std::vector<Collider*> out;
    overlapCircle(center, radius, out, mask);
    return out;
}

void overlapCircle(Vec2 center, float radius, std::vector<Collider*>& out, LayerMask mask) {
    PhysicsSystem::of(World::current()).overlapCircle(center, radius, mask, out);
}

// An empty list, or one with no known name, gives 0, a mask without layers.
LayerMask layerMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view n : names) {
        if (auto layer = layerFromName(n))
            mask |= maskOf(*layer);
        else
            log::error("layer mask: unknown layer \"" + std::string(n) + "\"");
    }
    return mask;
}

}  // namespace engine
