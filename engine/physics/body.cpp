/*
 * Moves a body's object by integrating its velocity once per physics step, and ties the
 * component's enabled state to its registration with the world's PhysicsSystem. Forces gather in
 * force_ until advance turns them into velocity, whereas impulses change velocity at once.
 */
#include "engine/physics/body.h"

#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "engine/physics/physics_system.h"

namespace engine {

Body::~Body() {
    if (system_) system_->remove(*this);
}

void Body::describe(Describe<Body>& d) {
    d.field("kind", &Body::kind, {{"dynamic", BodyKind::Dynamic}, {"kinematic", BodyKind::Kinematic}})
        .field("velocity", &Body::velocity)
        .field("angularVelocity", &Body::angularVelocity)
        .field("mass", &Body::mass)
        .field("gravityScale", &Body::gravityScale)
        .check([](const Body& b) -> std::string { return b.mass > 0 ? "" : "mass must be positive"; });
}

void Body::onEnable() {
    PhysicsSystem::of(world()).add(*this);
}

void Body::onDisable() {
    if (!system_) return;
    // Held in a local so that the relink after remove does not depend on system_ still being set.
    PhysicsSystem* s = system_;
    s->remove(*this);
    s->relinkBelow(object());  // its colliders fall back to a body further up, or become static
}

void Body::addForce(Vec2 force) {
    if (kind == BodyKind::Dynamic) force_ += force;
}

void Body::addImpulse(Vec2 impulse) {
    if (kind == BodyKind::Dynamic && mass > 0) velocity += impulse / mass;
}

Vec2 Body::position() const {
    return transform().position().xy();
}

void Body::advance(float step, Vec2 gravity) {
    if (kind == BodyKind::Dynamic) {
        // Velocity is updated before the move below, so this step already travels at the new
        // speed: gravity -10, scale 0.5 and step 0.02 change it by -0.1.
        if (gravityScale != 0) velocity += gravity * (gravityScale * step);
        if (mass > 0 && force_ != Vec2{}) velocity += force_ * (step / mass);
        // Cleared whatever the mass, so a force acts for one step only.
        force_ = {};
    }
    Transform& t = object().transform();
    if (velocity != Vec2{}) {
        if (t.parent())
            t.translate(velocity * step);
        else
            t.setLocalPosition(t.localPosition() + Vec3(velocity * step));  // a root: no parent chain to walk
    }
    if (angularVelocity != 0) t.rotate(angularVelocity * step);
}

}  // namespace engine
