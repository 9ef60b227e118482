/*
 * Answers each touch with a pooled effect chosen by the other object's tag, and removes bullets
 * and missiles while leaving the ship and its shield alone.
 */
#include "game/enemies/Shield_Enemy.h"

#include "game/core/ObjectPool.h"
#include "game/core/PoolObject.h"
#include "game/core/PooledEffect.h"

namespace game {

void Shield_Enemy::LaserImpact_Enemy(const engine::RayHit& hitPar) {
    engine::Transform* t = hitPar.transform();
    // The spark sits at the hit point with z 0 and takes the turn of the transform the hit
    // reports, or 0 when there is none.
    showEffect(&PoolObject::GetObject_Hit_Laser_Enemy, engine::Vec3{hitPar.point, 0},
               t ? t->rotation() : 0.0f, kLaserSparkScale);
}

void Shield_Enemy::onTriggerEnter(engine::Collider& other) {
    if (other.compareTag("PlayerBullet")) {
        // Shown before the removal, because the effect is placed from the bullet's own transform.
        showEffect(&PoolObject::GetObject_Hit_Shield_Player, other.transform());
        removeObject(other.object());
    } else if (other.compareTag("Player")) {
        showEffect(&PoolObject::GetObject_Hit_Shield_Player, other.transform());
    } else if (other.compareTag("Missile")) {
        showEffect(&PoolObject::GetObject_Explosion_4, other.transform());
        removeObject(other.object());
    } else if (other.compareTag("Shield")) {
        showEffect(&PoolObject::GetObject_Hit_Shield_Player, other.transform(), kShipShieldHitScale);
    }
}

}  // namespace game
