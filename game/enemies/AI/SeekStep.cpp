/*
 * Supplies the steering arithmetic shared by the followers, plus their load check for a body.
 */
#include "game/enemies/AI/SeekStep.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/body.h"

namespace game {

engine::Vec2 steerVelocity(engine::Vec2 velocity, engine::Vec2 desired, float seekStrength, float speed) {
    // Only the direction of the correction counts, not its size. From (1, 0) toward (0, 1) with
    // strength 1 and speed 1, the sum is about (0.29, 0.71) and the result about (0.38, 0.92).
    engine::Vec2 steer = (desired - velocity).normalized();
    return (velocity + steer * seekStrength).normalized() * speed;
}

engine::Vec2 seekVelocity(engine::Vec2 position, engine::Vec2 velocity, engine::Vec2 point, float speed,
                          float seekStrength, bool flee) {
    engine::Vec2 d = (point - position).normalized();
    return steerVelocity(velocity, (flee ? -d : d) * speed, seekStrength, speed);
}

std::string needsBody(const engine::Component& c) {
    return c.object().getComponent<engine::Body>() ? "" : "needs a Body on its object to steer";
}

}  // namespace game
