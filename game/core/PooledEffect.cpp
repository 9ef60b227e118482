/*
 * Calls the chosen pool getter through its member pointer and sets up the object it returns; the
 * scaled overload builds on the unscaled one and does nothing more when that returns null.
 */
#include "game/core/PooledEffect.h"

#include "game/core/PoolObject.h"

namespace game {

engine::Object* showEffect(PooledKind kind, engine::Vec3 position, float rotation) {
    PoolObject* pool = PoolObject::instance.get();
    if (!pool) return nullptr;
    engine::Object& fx = (pool->*kind)();
    fx.setActive(true);
    fx.transform().setPosition(position);
    fx.transform().setRotation(rotation);
    return &fx;
}

void showEffect(PooledKind kind, engine::Vec3 position, float rotation, engine::Vec3 scale) {
    if (engine::Object* fx = showEffect(kind, position, rotation)) fx->transform().setLocalScale(scale);
}

}  // namespace game
