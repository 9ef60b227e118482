#pragma once
// The spawner of a second-generation formation wave, on the object named "SpawnGalaga": the list of the
// enemies it has out, which their deaths update.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class Spawn_Galaga_3 : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> spawnedEnemies;
};

}  // namespace game
