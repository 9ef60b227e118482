/*
 * Shows the laser spark at the hit point, turned like the struck transform, or unrotated when the
 * hit has no transform.
 */
#include "game/bosses/CircularMovement.h"

#include "game/core/PoolObject.h"
#include "game/core/PooledEffect.h"

namespace game {

void CircularMovement::LifeDecreaseLaserNeutral_2(const engine::RayHit& hitPar) {
    engine::Transform* t = hitPar.transform();
    showEffect(&PoolObject::GetObject_Hit_Laser_Enemy, engine::Vec3{hitPar.point, 0},
               t ? t->rotation() : 0.0f, kLaserHitScale);
}

}  // namespace game
