/*
 * Takes a dying enemy out of its formation's slots and out of the list of the spawner found by
 * name; whichever is absent is skipped.
 */
#include "game/mission/Enemy_Galaga.h"

#include "engine/core/world.h"
#include "game/mission/Formation_Galaga.h"
#include "game/mission/Spawn_Galaga.h"

namespace game {

void Enemy_Galaga::TakeDelete() {
    if (Formation_Galaga* f = formation.get()) removeSlot(f->enemyList, enemyID);
    engine::Object* spawner = world().find("SpawnGalaga");
    if (auto* s = spawner ? spawner->getComponent<Spawn_Galaga>() : nullptr)
        removeSpawned(s->spawnedEnemies, object());
}

}  // namespace game
