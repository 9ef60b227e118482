/*
 * Carries an enemy sideways at a fixed speed while a repeating call fires its muzzles, until its
 * lifetime ends or a laser touches it. Both concrete classes share all of it and differ only in
 * the sign they hand the constructor and in their own describe().
 */
#include "game/squadrons/SimpleShooters/HorizontalCrosser.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/ObjectPool.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

// A template because each concrete class needs a Describe of its own type. The body can stay in
// this source file since both uses are here.
template <class T>
void HorizontalCrosser::describeCrosser(engine::Describe<T>& d) {
    d.field("speed", &T::speed)
        .field("Explosion", &T::Explosion)
        .field("Bullet", &T::Bullet)
        .field("SpawnsBullet", &T::SpawnsBullet)
        .method("EmittionBullet", &T::EmittionBullet);
    d.check([](const T& c) -> std::string {
        if (!c.Explosion) return "Explosion must name its explosion";
        if (!c.Bullet) return "Bullet must name its bullet";
        return squadron::checkObjects(c.SpawnsBullet, "SpawnsBullet", false);
    });
}

void EnemyHorizontalLeft::describe(engine::Describe<EnemyHorizontalLeft>& d) {
    describeCrosser(d);
}

void EnemyHorizontalRight::describe(engine::Describe<EnemyHorizontalRight>& d) {
    describeCrosser(d);
}

void HorizontalCrosser::onCreate() {
    speed = kSpeed;  // whatever the design data says
}

void HorizontalCrosser::start() {
    // The string must match the name describeCrosser() registers.
    invokeRepeating("EmittionBullet", kFirstShot, kShotPeriod);
}

void HorizontalCrosser::frameStep(float dt) {
    // Asks for the timed removal once, on the first frame step, not on every frame.
    if (!timed_) {
        removeObjectAfter(*this, kLifetime);
        timed_ = true;
    }
    // Added to whatever start velocity its enemy kind gave its body.
    transform().translate({direction_ * speed * dt, 0});
}

void HorizontalCrosser::EmittionBullet() {
    for (const auto& p : SpawnsBullet)
        if (engine::Object* point = p.get())
            world().instantiate(Bullet, point->transform().position(), point->transform().rotation());
}

void HorizontalCrosser::onTriggerEnter(engine::Collider& other) {
    // A second laser touching a crosser already on its way out is ignored, so there is one
    // explosion.
    if (!other.compareTag("PlayerLaser") || object().destroyRequested()) return;
    removeObject(object());
    removeObjectSparingShip(other.object());
    // The transform is read after removeObject(), so the removal must not take the object away
    // within that call.
    world().instantiate(Explosion, transform().position(), transform().rotation());
}

}  // namespace game
