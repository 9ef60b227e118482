/*
 * Removes an enemy from a spawner's list by comparing the object each handle refers to.
 */
#include "game/mission/Spawn_Galaga.h"

#include <algorithm>

namespace game {

void removeSpawned(std::vector<engine::Ref<engine::Object>>& spawnedEnemies, const engine::Object& enemy) {
    // Duplicates go too, and an enemy not on the list changes nothing. Handles that give null do
    // not match and stay.
    std::erase_if(spawnedEnemies,
                  [&enemy](const engine::Ref<engine::Object>& e) { return e.get() == &enemy; });
}

}  // namespace game
