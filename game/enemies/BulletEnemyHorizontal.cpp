/*
 * Runs one of two flights, chosen by `canVertical`: a velocity handed to the body once, or a
 * position stepped by hand in `physicsStep`. Leaving the view or touching the ship ends either
 * one. For a pooled bullet, `restoreFromTemplate` resets the flight settings and the velocity, and
 * the shooter's own settings must come after it to last.
 */
#include "game/enemies/BulletEnemyHorizontal.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/core/PoolObject.h"
#include "game/core/PooledEffect.h"

namespace game {

void BulletEnemyHorizontal::describe(engine::Describe<BulletEnemyHorizontal>& d) {
    using B = BulletEnemyHorizontal;
    d.field("speedBullet", &B::speedBullet)
        .field("damage", &B::damage)
        .field("canVertical", &B::canVertical)
        .field("isNotBoost", &B::isNotBoost);
}

void BulletEnemyHorizontal::flyStraight() {
    if (!canVertical) return;
    if (auto* b = object().getComponent<engine::Body>()) b->velocity = transform().up() * speedBullet;
}

void BulletEnemyHorizontal::start() {
    // The corners are worked out once here, so a camera that moves later doesn't change where the
    // bullet ends.
    engine::render::CameraView view = engine::render::mainView(world());
    min = view.viewportToWorld({0, 0});
    max = view.viewportToWorld({1, 1});
    flyStraight();
}

void BulletEnemyHorizontal::onEnable() {
    // `start` runs once, so a reused bullet gets its velocity here.
    flyStraight();
}

void BulletEnemyHorizontal::frameStep(float) {
    engine::Vec2 p = transform().position().xy();
    // Tests the bullet's position, not its outline; exactly on the edge still counts as inside.
    if (p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y) removeObject(object());
}

void BulletEnemyHorizontal::physicsStep(float step) {
    // The body already moves a straight flight; stepping it too would add a second motion.
    if (canVertical || isNotBoost) return;
    engine::Vec2 p = transform().position().xy() + _direction * (speedBullet * step);
    transform().setPosition(engine::Vec3{p, 0});
}

void BulletEnemyHorizontal::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    showEffect(&PoolObject::GetObject_Hit_Player, transform());
    removeObject(object());
}

void BulletEnemyHorizontal::restoreFromTemplate(const engine::Component& original) {
    // The cast is unchecked, so the original must be a BulletEnemyHorizontal.
    const auto& t = static_cast<const BulletEnemyHorizontal&>(original);
    _direction = t._direction;
    speedBullet = t.speedBullet;
    canVertical = t.canVertical;
    isNotBoost = t.isNotBoost;
    // A straight flight's velocity would carry over into an aimed one: the copy starts from rest, as made.
    if (auto* b = object().getComponent<engine::Body>()) b->velocity = {};
}

}  // namespace game
