#include "game/squadrons/SimpleShooters/EnemyFifteen.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/squadrons/SimpleShooters/ShotAnimation.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

void EnemyFifteen::describe(engine::Describe<EnemyFifteen>& d) {
    using E = EnemyFifteen;
    d.field("EnemyBullet", &E::EnemyBullet)
        .field("PointSpawnBullet", &E::PointSpawnBullet)
        .field("typeEnemy", &E::typeEnemy)
        .routine("Shots", &E::Shots);
    d.check([](const E& e) -> std::string {
        return e.PointSpawnBullet ? "" : "PointSpawnBullet must name the muzzle";
    });
}

void EnemyFifteen::start() {
    anim = object().getComponent<engine::render::Animator>();
    startRoutine("Shots");
}

void EnemyFifteen::fire() {
    // The bullet is taken from the pool only now: held through the wait, the pool would still count it as
    // free and could hand the same one to another shooter.
    if (engine::Object* point = PointSpawnBullet.get())
        squadron::fireAlong(&PoolObjectBulletEnemy::GetObject_Enemy_BulletEnemy_2, Placement::at(*point),
                            point->transform().up());
}

engine::Routine EnemyFifteen::Shots() {
    if (squadron::findShip(world()) && squadron::roll(kChance)) {
        if (typeEnemy == "Enemy_9") {
            showShot(anim, "Shot", true);
            co_await engine::seconds(1);
            fire();
        } else if (typeEnemy == "Enemy_15") {
            showShot(anim, "Shot", true);
            co_await engine::seconds(0.5f);
            fire();
        }
    }
    co_await engine::seconds(0.5f);
    showShot(anim, "Shot", false);
    co_await engine::seconds(1);
    startRoutine("Shots");
}

}  // namespace game
