#pragma once
// A rigid body: moves its object by its velocity in every physics step. There is no collision response; the
// body is what makes its colliders take part in contacts. Kinematic bodies move by their velocity only;
// dynamic ones also take gravity (times their gravity scale, 0 unless the template sets it), forces and
// impulses. Writing the object's position teleports the body and keeps its velocity.
//
// Data name: "Body" {kind: "dynamic" | "kinematic", velocity, angularVelocity (degrees per second), mass,
// gravityScale}.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

template <class T>
class Describe;
class PhysicsSystem;

enum class BodyKind : std::uint8_t { Dynamic, Kinematic };

class Body : public Component {
public:
    BodyKind kind = BodyKind::Dynamic;
    Vec2 velocity;
    float angularVelocity = 0;  // degrees per second, counter-clockwise
    float mass = 1;
    float gravityScale = 0;

    Body() = default;
    // A copy takes the design values and the velocity, never the registration or pending force.
    Body(const Body& o)
        : Component(o),
          kind(o.kind),
          velocity(o.velocity),
          angularVelocity(o.angularVelocity),
          mass(o.mass),
          gravityScale(o.gravityScale) {}
    ~Body() override;

    static void describe(Describe<Body>& d);

    bool isKinematic() const { return kind == BodyKind::Kinematic; }
    // Acts over the next physics step: Δv = force × step / mass. Kinematic bodies ignore it.
    void addForce(Vec2 force);
    // Acts at once: Δv = impulse / mass. Kinematic bodies ignore it.
    void addImpulse(Vec2 impulse);

    Vec2 position() const;

    void onEnable() final;
    void onDisable() final;

private:
    friend class PhysicsSystem;
    void advance(float step, Vec2 gravity);

    Vec2 force_;
    PhysicsSystem* system_ = nullptr;
    std::uint32_t index_ = UINT32_MAX;  // place in the system's body list while registered
};

}  // namespace engine
