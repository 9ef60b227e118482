/*
 * Takes a dying enemy out of its formation's slots and the spawner's list, then removes its dive
 * path.
 */
#include "game/mission/Enemy_Galaga_3.h"

#include "engine/core/world.h"
#include "game/mission/Formation_Galaga_3.h"
#include "game/mission/Spawn_Galaga.h"
#include "game/mission/Spawn_Galaga_3.h"

namespace game {

void Enemy_Galaga_3::TakeDelete() {
    if (Formation_Galaga_3* f = formation.get()) removeSlot(f->enemyList, enemyID);
    engine::Object* spawner = world().find("SpawnGalaga");
    if (auto* s = spawner ? spawner->getComponent<Spawn_Galaga_3>() : nullptr)
        removeSpawned(s->spawnedEnemies, object());
    // In the other three states the path stays; one already gone is skipped.
    if (enemyState == EnemyStates::DIVE)
        if (engine::Object* path = pathToFollow.get()) world().destroy(*path);
}

}  // namespace game
