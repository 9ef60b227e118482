/*
 * Runs an endless chain of shot rounds: start() begins `_Shots`, and each round rolls, perhaps
 * fires, waits and starts the next. The frame step only keeps `_playerShip` filled for it.
 */
#include "game/squadrons/SimpleShooters/EnemyPath.h"

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

void EnemyPath::describe(engine::Describe<EnemyPath>& d) {
    d.field("_PointSpawnBullet", &EnemyPath::_PointSpawnBullet).routine("_Shots", &EnemyPath::_Shots);
    d.check([](const EnemyPath& e) -> std::string {
        return e._PointSpawnBullet ? "" : "_PointSpawnBullet must name the muzzle";
    });
}

void EnemyPath::onCreate() {
    _playerShip = squadron::findShip(world());
}

void EnemyPath::start() {
    startRoutine("_Shots");
}

void EnemyPath::frameStep(float) {
    // Searches only while the reference is empty; a ship already held is kept.
    if (!_playerShip) _playerShip = squadron::findShip(world());
}

engine::Routine EnemyPath::_Shots() {
    auto& rnd = engine::random();
    int p = rnd.range(30, 49);
    engine::Object* ship = _playerShip.get();
    engine::Object* point = _PointSpawnBullet.get();
    // Without a ship or muzzle no roll is drawn, but the round still waits and the chain goes on.
    if (ship && point && squadron::roll(static_cast<float>(p)))
        squadron::fireAt(&PoolObjectBulletEnemy::GetObject_Enemy_BossBullet_1, Placement::unturnedAt(*point),
                         ship->transform().position().xy());
    co_await engine::seconds(rnd.range(1.5f, 6.5f));
    // The routine must restart itself under its registered name, or the shooting ends after one
    // round.
    startRoutine("_Shots");
}

}  // namespace game
