/*
 * Applies one laser frame to a ground installation and pays out its death. installationLaserHit
 * filters the hit, shows the spark, subtracts the damage and calls installationDeath. Both write
 * through the references in Installation, so the owner's health and dead flag change although the
 * struct is const.
 */
#include "game/bosses/InstallationDamage.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/ObjectPool.h"
#include "game/core/PoolObject.h"
#include "game/core/PooledEffect.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyGameManager.h"

namespace game {
namespace {

constexpr int kScore = 250;
constexpr float kLaserHitScale = 1.2f;

}  // namespace

void installationDeath(const Installation& it) {
    if (it.dead) return;
    // Set before the rewards, so a later call for the same installation pays nothing.
    it.dead = true;
    const engine::Transform& at = it.self.transform();
    showEffect(&PoolObject::GetObject_Explosion_4, at, it.exploSize);
    if (ManagerGeneraly* m = ManagerGeneraly::instance.get()) m->ScoreIncrease(kScore);
    if (EnemyGameManager* g = EnemyGameManager::singleton.get()) g->PowerUpGenerate(at);
    removeObject(it.dyingPart);
}

void installationLaserHit(const Installation& it, const engine::RayHit& hit) {
    if (it.dead || aboveView(it.self.world(), hit.point.y)) return;
    engine::Transform* hitTransform = hit.transform();
    showEffect(&PoolObject::GetObject_Hit_Laser_Enemy, engine::Vec3{hit.point, 0},
               hitTransform ? hitTransform->rotation() : 0.0f, kLaserHitScale);
    engine::Collider* c = hit.collider.get();
    // The spark is already shown by now: a hit on another tag, or on an installation whose object
    // is tagged Meteor, sparks without damage.
    if (!c || !c->compareTag(it.ownTag) || it.self.object().compareTag("Meteor")) return;
    if (it.health > 0) {
        float d = shipLaserDamage(it.table);
        it.health -= d;
        if (it.mirror) it.mirror->life -= d;
    }
    if (it.health <= 0) installationDeath(it);
}

}  // namespace game
