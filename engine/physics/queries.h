#pragma once
// Ray, line and circle queries on the current world's physics; the mask picks the layers (by default every
// layer but "NoQuery"). Casts include triggers and skip a collider that contains their origin; a circle
// overlap finds every collider it touches, the one around its centre included. Queries see colliders where
// the last physics step of the frame left them, or where they stood at the frame's first query, and any
// collider switched on since.

#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/layer.h"
#include "engine/core/math.h"

namespace engine {

class Collider;
class Transform;

// One hit of a cast. It keeps its collider as a weak handle: a stored hit reads as empty once the collider is
// destroyed.
struct RayHit {
    Vec2 point;
    Vec2 normal;  // unit, out of the collider at the point
    float distance = 0;
    Ref<Collider> collider;

    explicit operator bool() const { return static_cast<bool>(collider); }
    // The transform of the collider's object; null once the collider is gone.
    Transform* transform() const;
};

inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

// The closest hit within the distance along the direction (need not be of unit length); empty when none.
RayHit rayCast(Vec2 origin, Vec2 direction, float distance = kUnlimitedDistance,
               LayerMask mask = kDefaultQueryMask);
// Every hit between the two points, nearest first.
std::vector<RayHit> lineCast(Vec2 from, Vec2 to, LayerMask mask = kDefaultQueryMask);
void lineCast(Vec2 from, Vec2 to, std::vector<RayHit>& out, LayerMask mask = kDefaultQueryMask);
// Every collider that overlaps the circle. The pointers are good until the frame's destructions.
std::vector<Collider*> overlapCircle(Vec2 center, float radius, LayerMask mask = kDefaultQueryMask);
void overlapCircle(Vec2 center, float radius, std::vector<Collider*>& out,
                   LayerMask mask = kDefaultQueryMask);

// The mask of the named layers; an unknown name is logged and left out.
LayerMask layerMask(std::initializer_list<std::string_view> names);

}  // namespace engine
