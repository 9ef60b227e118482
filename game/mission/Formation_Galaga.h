#pragma once
// A slot block of a first-generation formation wave. Only the slot records that the enemies' deaths update
// are here so far; the grid, the spread and the dives come with the formation waves.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class Formation_Galaga : public engine::Component {
public:
    // One seated enemy.
    struct EnemyFormation {
        int index = 0;  // the enemy's enemyID
        float xPos = 0, yPos = 0;
        engine::Ref<engine::Object> enemy;
        engine::Vec3 goal, start;
    };

    std::vector<EnemyFormation> enemyList;
};

// Drops every record of that slot number; both formation generations keep their slots this way.
void removeSlot(std::vector<Formation_Galaga::EnemyFormation>& enemyList, int index);

}  // namespace game
