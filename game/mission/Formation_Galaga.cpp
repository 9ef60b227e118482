/*
 * Erases by slot number, so duplicate records go together and an unknown number changes nothing.
 */
#include "game/mission/Formation_Galaga.h"

#include <algorithm>

namespace game {

void removeSlot(std::vector<Formation_Galaga::EnemyFormation>& enemyList, int index) {
    std::erase_if(enemyList, [index](const Formation_Galaga::EnemyFormation& f) { return f.index == index; });
}

}  // namespace game
