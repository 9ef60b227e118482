/*
 * Runs one routine that rolls, raises the "Shot" bool a second before firing, lowers it again and
 * restarts itself.
 */
#include "game/squadrons/SimpleShooters/EnemyDoubleShoot.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/squadrons/SimpleShooters/ShotAnimation.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

void EnemyDoubleShoot::describe(engine::Describe<EnemyDoubleShoot>& d) {
    d.field("pointSpawnBullet", &EnemyDoubleShoot::pointSpawnBullet)
        .routine("Shots", &EnemyDoubleShoot::Shots);
    d.check([](const EnemyDoubleShoot& e) {
        return squadron::checkObjects(e.pointSpawnBullet, "pointSpawnBullet", false);
    });
}

void EnemyDoubleShoot::start() {
    anim = object().getComponent<engine::render::Animator>();
    startRoutine("Shots");
}

engine::Routine EnemyDoubleShoot::Shots() {
    // A pass lasts 1.25 s after a failed roll or without a ship, and 2.25 s after a success.
    if (squadron::findShip(world()) && squadron::roll(kChance)) {
        showShot(anim, "Shot", true);
        co_await engine::seconds(1);
        // The muzzles are read only after the wait, so each bullet starts where its muzzle stands
        // by then; one that is gone is skipped.
        for (const auto& p : pointSpawnBullet)
            if (engine::Object* point = p.get())
                squadron::fireAlong(&PoolObjectBulletEnemy::GetObject_Enemy_BulletEnemy_1,
                                    Placement::at(*point), point->transform().up());
    }
    co_await engine::seconds(0.25f);
    showShot(anim, "Shot", false);
    co_await engine::seconds(1);
    startRoutine("Shots");
}

}  // namespace game
