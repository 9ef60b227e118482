#pragma once
// What one frame of the ship's laser takes from what it hits. Each target family keeps its own table, looked
// up by the object name of the ship's laser; the second value applies while the bonus power runs.

#include <string_view>

namespace engine {
class World;
}

namespace game {

enum class LaserTable {
    Enemy,   // the common enemy
    Turret,  // ground turrets, cannon towers and side-wall tiles
    Tank,    // tank turrets
};

// The damage of the named laser; 0 for a name outside the table.
float laserDamage(LaserTable table, std::string_view laserName, bool powered);
// The damage of the ship's current laser, with the bonus power as it is now; 0 without a ship or laser.
float shipLaserDamage(LaserTable table);
// A laser hit at or above the top edge of the view does nothing to enemies and installations.
bool aboveView(engine::World& world, float y);

}  // namespace game
