/*
 * Turns a strike on the shield into a pooled effect; a bullet tagged EnemyShot is removed only
 * afterwards, since the effect reads its transform first, while a laser's effect sits at the hit
 * point.
 */
#include "game/core/ShieldPlayer.h"

#include "engine/physics/collider.h"
#include "game/core/ObjectPool.h"
#include "game/core/PoolObject.h"
#include "game/core/PooledEffect.h"

namespace game {

void ShieldPlayer::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("EnemyShot")) return;
    showEffect(&PoolObject::GetObject_Hit_Shield_Player, other.transform());
    removeObject(other.object());
}

void ShieldPlayer::LaserImpact(const engine::RayHit& hitShield) {
    engine::Transform* t = hitShield.transform();
    showEffect(&PoolObject::GetObject_Hit_Shield_Player, engine::Vec3{hitShield.point, 0},
               t ? t->rotation() : 0.0f, kLaserImpactScale);
}

}  // namespace game
