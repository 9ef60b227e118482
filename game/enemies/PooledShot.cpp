/*
 * Both putOut overloads fetch an object by calling a pool getter through a member pointer, then
 * hand it to place, which applies the Placement and activates it.
 */
#include "game/enemies/PooledShot.h"

#include "engine/physics/body.h"
#include "engine/render/sprite.h"
#include "game/core/PoolObject.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/enemies/BulletEnemyHorizontal.h"

namespace game {

Placement Placement::at(const engine::Object& o) {
    return {o.transform().position(), o.transform().rotation()};
}

Placement Placement::unturnedAt(const engine::Object& o) {
    return {o.transform().position(), 0};
}

namespace {

// Position and rotation are written every time; an empty optional is skipped, so the object keeps
// the value it came with. Sprite values and velocity are dropped quietly when the object lacks
// that component.
engine::Object* place(engine::Object& o, const Placement& p) {
    o.transform().setPosition(p.position);
    o.transform().setRotation(p.rotation);
    if (p.scale) o.transform().setLocalScale(*p.scale);
    if (auto* sprite = o.getComponent<engine::render::Sprite>()) {
        if (p.color) sprite->color = *p.color;
        if (p.sortingLayer) sprite->sortingLayer = *p.sortingLayer;
        if (p.order) sprite->order = *p.order;
    }
    if (p.velocity)
        if (auto* body = o.getComponent<engine::Body>()) body->velocity = *p.velocity;
    o.setActive(true);
    return &o;
}

}  // namespace

engine::Object* putOut(PooledKind kind, const Placement& p) {
    PoolObject* pool = PoolObject::instance.get();
    return pool ? place((pool->*kind)(), p) : nullptr;
}

engine::Object* putOut(EnemyBulletKind kind, const Placement& p) {
    PoolObjectBulletEnemy* pool = PoolObjectBulletEnemy::instance.get();
    return pool ? place((pool->*kind)(), p) : nullptr;
}

// Takes a reference, so callers have to test putOut's result for null first. A bullet without the
// component is left as it is.
void sendAlong(engine::Object& bullet, engine::Vec2 direction) {
    if (auto* b = bullet.getComponent<BulletEnemyHorizontal>()) b->SetDirection(direction);
}

}  // namespace game
