/*
 * Wears a scenery block down under the ship's laser. Until the block is dead, a call to
 * EffectLaser shows a spark, then either subtracts damage or, with no life left, explodes the
 * block, scores and removes it.
 */
#include "game/scenery/Tile_Obj_3_Service.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/ObjectPool.h"
#include "game/core/PoolObject.h"
#include "game/core/PooledEffect.h"
#include "game/enemies/LaserDamage.h"

namespace game {
namespace {

constexpr float kSparkScale = 1.5f;
constexpr float kBurstScale = 1.2f;

}  // namespace

void Tile_Obj_3_Service::describe(engine::Describe<Tile_Obj_3_Service>& d) {
    d.field("life", &Tile_Obj_3_Service::life);
}

void Tile_Obj_3_Service::EffectLaser(const engine::RayHit& hitPar) {
    if (dead_) return;
    engine::Transform* hitTransform = hitPar.transform();
    showEffect(&PoolObject::GetObject_Hit_Laser_Enemy, engine::Vec3{hitPar.point, 0},
               hitTransform ? hitTransform->rotation() : 0.0f, kSparkScale);
    // With life 5 and a damage of 2, three calls leave 3, 1 and -1, and the fourth destroys.
    if (life > 0) {
        life -= shipLaserDamage(LaserTable::Turret);
        return;
    }
    dead_ = true;
    showEffect(&PoolObject::GetObject_Explosion_4, transform(), kBurstScale);
    if (ManagerGeneraly* m = ManagerGeneraly::instance.get()) m->ScoreIncrease(kScore);
    removeObject(object());
}

}  // namespace game
