#pragma once
// The side drift every vertical drifter shares: once in the lower 80 % of the view with a ship about, it
// slides toward the middle of the view (by the side it started on; none from within 5 % of an edge) and falls
// faster; without the ship, or while the ship's collider is off, it falls straight at the fallback speed.
// The collider is the mission manager's ship's; a scene without one (a lab with a stand-in ship) reads the
// drifter's own ship instead, which is said once per drifter.

#include "engine/core/math.h"

namespace engine {
class Body;
class Component;
class Object;
}  // namespace engine

namespace game {

class VerticalDrift {
public:
    static constexpr float kLowerPart = 0.8f;  // of the view, where the drift acts
    static constexpr float kEdge = 0.05f;      // of the view, starts this near a side drift straight down
    static constexpr engine::Vec2 kSlide{2.5f, 3.5f};  // toward the middle, and down, units a second
    static constexpr engine::Vec2 kFallback{0, -2.6f};

    // One frame of the drift of `self`, which started at `startX`. `ship` is the drifter's ship (found by
    // its tag, or kept), null without one. `isShotsMulti`, where the kind has it, tells the drift attack
    // whether it may fire.
    void step(engine::Component& self, engine::Body* body, const engine::Object* ship, float startX, float dt,
              bool* isShotsMulti);

private:
    bool shipColliderOn(const engine::Component& self, const engine::Object* ship);

    bool told_ = false;
};

}  // namespace game
