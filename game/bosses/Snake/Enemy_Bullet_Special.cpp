/*
 * Bursts the bullet on a laser hit whose collider carries its tag: an explosion scaled by hitSize,
 * then removal of the object.
 */
#include "game/bosses/Snake/Enemy_Bullet_Special.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/ObjectPool.h"
#include "game/core/PoolObject.h"
#include "game/core/PooledEffect.h"

namespace game {

void Enemy_Bullet_Special::describe(engine::Describe<Enemy_Bullet_Special>& d) {
    d.field("damage", &Enemy_Bullet_Special::damage).field("hitSize", &Enemy_Bullet_Special::hitSize);
}

void Enemy_Bullet_Special::LifeDestroyLaser(const engine::RayHit& hit) {
    engine::Collider* c = hit.collider.get();
    if (burst_ || !c || !c->compareTag("EnemyShotSpecial")) return;
    // Set before the effect, so another laser hit on the same bullet cannot show a second
    // explosion.
    burst_ = true;
    showEffect(&PoolObject::GetObject_Explosion_1, transform(), hitSize);
    removeObject(object());
}

}  // namespace game
