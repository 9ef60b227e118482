#pragma once
// The spawner of a first-generation formation wave, on the object named "SpawnGalaga". Only the list of the
// enemies it has out, which their deaths update, is here so far.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class Spawn_Galaga : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> spawnedEnemies;
};

// Takes an enemy off a spawner's list; both formation generations keep theirs this way.
void removeSpawned(std::vector<engine::Ref<engine::Object>>& spawnedEnemies, const engine::Object& enemy);

}  // namespace game
