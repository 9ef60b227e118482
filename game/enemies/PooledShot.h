#pragma once
// How shooters put out a pooled bullet or flash: taken from its pool, placed, turned, scaled, coloured,
// sorted and given its body's velocity, and only then switched on, so that a bullet flying along its own up
// axis takes its heading as it comes on. Without the pool in the scene nothing is put out.

#include <cstdint>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sorting.h"
#include "game/core/PooledEffect.h"

namespace game {

class PoolObjectBulletEnemy;

// One of PoolObjectBulletEnemy's GetObject_Enemy_ operations.
using EnemyBulletKind = engine::Object& (PoolObjectBulletEnemy::*)();

struct Placement {
    engine::Vec3 position;
    float rotation = 0;
    std::optional<engine::Vec3> scale;   // else the template's
    std::optional<engine::Color> color;  // of the object's own sprite
    std::optional<engine::render::SortingLayer> sortingLayer;
    std::optional<std::int32_t> order;
    std::optional<engine::Vec2> velocity;  // of its body, set before it comes on

    // At an object's world position, turned as it is.
    static Placement at(const engine::Object& o);
    // At an object's world position, upright.
    static Placement unturnedAt(const engine::Object& o);
};

// The object put out and switched on, or null without a pool.
engine::Object* putOut(PooledKind kind, const Placement& p);
engine::Object* putOut(EnemyBulletKind kind, const Placement& p);

// The pool's bullets are stepped along the direction their shooter gives them; one fired from a muzzle is
// given the muzzle's facing, so it leaves the way the muzzle points. A bullet kind that flies straight by
// itself keeps to its own heading.
void sendAlong(engine::Object& bullet, engine::Vec2 direction);

}  // namespace game
