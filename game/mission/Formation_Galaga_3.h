#pragma once
// A slot block of a second-generation formation wave: the slot records that the enemies' deaths update.

#include <vector>

#include "engine/core/component.h"
#include "game/mission/Formation_Galaga.h"

namespace game {

class Formation_Galaga_3 : public engine::Component {
public:
    using EnemyFormation = Formation_Galaga::EnemyFormation;

    std::vector<EnemyFormation> enemyList;
};

}  // namespace game
