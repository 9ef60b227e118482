#pragma once
// The one seek step every steering follower uses: the velocity that turns the current one toward a point.
// The result is always `speed` long; `seekStrength` sets how quickly the heading comes round.

#include <string>

#include "engine/core/math.h"

namespace engine {
class Body;
class Component;
}  // namespace engine

namespace game {

// The turn itself: the velocity comes round toward `desired` by `seekStrength` and is `speed` long.
engine::Vec2 steerVelocity(engine::Vec2 velocity, engine::Vec2 desired, float seekStrength, float speed);

// Toward a point: the desired velocity is `speed` along the way to it. Fleeing wants the opposite direction.
engine::Vec2 seekVelocity(engine::Vec2 position, engine::Vec2 velocity, engine::Vec2 point, float speed,
                          float seekStrength, bool flee = false);

// For load checks of the followers that steer their own object's body.
std::string needsBody(const engine::Component& c);

}  // namespace game
