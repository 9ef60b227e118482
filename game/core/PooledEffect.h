#pragma once
// Showing a pooled effect: the kind is taken from the scene's PoolObject, switched on, then placed, turned
// and (where a scale is named) scaled; otherwise it keeps its template's scale. Without a pool in the scene
// nothing is shown.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

class PoolObject;

// One of PoolObject's GetObject_ operations.
using PooledKind = engine::Object& (PoolObject::*)();

// The effect shown, or null without a pool.
engine::Object* showEffect(PooledKind kind, engine::Vec3 position, float rotation);
void showEffect(PooledKind kind, engine::Vec3 position, float rotation, engine::Vec3 scale);
inline void showEffect(PooledKind kind, engine::Vec3 position, float rotation, float scale) {
    showEffect(kind, position, rotation, engine::Vec3{scale, scale, scale});
}
// At an object's position and rotation.
inline void showEffect(PooledKind kind, const engine::Transform& at) {
    showEffect(kind, at.position(), at.rotation());
}
inline void showEffect(PooledKind kind, const engine::Transform& at, engine::Vec3 scale) {
    showEffect(kind, at.position(), at.rotation(), scale);
}
inline void showEffect(PooledKind kind, const engine::Transform& at, float scale) {
    showEffect(kind, at.position(), at.rotation(), scale);
}

}  // namespace game
