#pragma once
// Engine parts that plug into the loop at fixed points (input, physics, animation, rendering). The World
// calls them in the order they were added.

namespace engine {

class Object;
class World;

class System {
public:
    virtual ~System() = default;
    // Step 1: dispatch this frame's input.
    virtual void input() {}
    // Inside each physics step, after the physics-step callbacks: move the bodies.
    virtual void physicsMove(float /*step*/) {}
    // Inside each physics step, after the bodies moved: find contacts and deliver them.
    virtual void physicsContacts() {}
    // Step 7: advance state machines and fire their events.
    virtual void animate(float /*dt*/) {}
    // Step 9: draw (desktop) or nothing (headless).
    virtual void render() {}
    // A scene load has taken effect.
    virtual void sceneLoaded() {}
    // An object that stays active has a new parent: what it inherits from its ancestors may have changed.
    virtual void reparented(Object& /*o*/) {}
    // An object active in the scene gained or lost a component.
    virtual void componentsChanged(Object& /*o*/) {}
    // Destruction of the object was asked for; it stays until the next flush.
    virtual void destroyRequested(Object& /*o*/) {}
};

}  // namespace engine
