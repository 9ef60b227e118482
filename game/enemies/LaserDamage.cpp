/*
 * Finds the damage of the ship's laser by a name lookup in one of three constant tables.
 * shipLaserDamage gathers the current laser's name and the power state and passes them to
 * laserDamage, which picks the table and the column. aboveView is a separate test for callers; the
 * lookups do not apply it themselves.
 */
#include "game/enemies/LaserDamage.h"

#include <array>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/Player_Script.h"

namespace game {
namespace {

struct Row {
    std::string_view laser;
    float normal, powered;
};
using Table = std::array<Row, 9>;

// Power adds 0.4 in every row of this table.
constexpr Table kEnemy{{{"LaserPlayerBlue_1", 0.6f, 1.0f},
                        {"LaserPlayerBlue_2", 1.8f, 2.2f},
                        {"LaserPlayerGreen", 1.2f, 1.6f},
                        {"LaserPlayerRed_1", 0.8f, 1.2f},
                        {"LaserPlayerRed_2", 1.0f, 1.4f},
                        {"LaserPlayerRed_3", 1.4f, 1.8f},
                        {"LaserPlayerPurple", 1.6f, 2.0f},
                        {"LaserPlayerRed_4", 2.0f, 2.4f},
                        {"LaserPlayerYellow", 3.0f, 3.4f}}};

constexpr Table kTurret{{{"LaserPlayerBlue_1", 0.4f, 0.6f},
                         {"LaserPlayerBlue_2", 1.0f, 1.5f},
                         {"LaserPlayerGreen", 0.7f, 1.1f},
                         {"LaserPlayerRed_1", 0.5f, 0.8f},
                         {"LaserPlayerRed_2", 0.6f, 1.0f},
                         {"LaserPlayerRed_3", 0.8f, 1.2f},
                         {"LaserPlayerPurple", 0.9f, 1.4f},
                         {"LaserPlayerRed_4", 1.2f, 1.7f},
                         {"LaserPlayerYellow", 1.7f, 2.2f}}};

// Each value is 0.2 below the turret's for the same laser and power state.
constexpr Table kTank{{{"LaserPlayerBlue_1", 0.2f, 0.4f},
                       {"LaserPlayerBlue_2", 0.8f, 1.3f},
                       {"LaserPlayerGreen", 0.5f, 0.9f},
                       {"LaserPlayerRed_1", 0.3f, 0.6f},
                       {"LaserPlayerRed_2", 0.4f, 0.8f},
                       {"LaserPlayerRed_3", 0.6f, 1.0f},
                       {"LaserPlayerPurple", 0.7f, 1.2f},
                       {"LaserPlayerRed_4", 1.0f, 1.5f},
                       {"LaserPlayerYellow", 1.5f, 2.0f}}};

const Table& tableOf(LaserTable t) {
    switch (t) {
        case LaserTable::Turret:
            return kTurret;
        case LaserTable::Tank:
            return kTank;
        case LaserTable::Enemy:
            break;
    }
    // An enum value outside the listed cases would also end here, so the result always refers to a
    // table.
    return kEnemy;
}

}  // namespace

float laserDamage(LaserTable table, std::string_view laserName, bool powered) {
    // The whole name must match. A powered LaserPlayerGreen against Turret gives 1.1, an unpowered
    // one 0.7.
    for (const Row& r : tableOf(table))
        if (r.laser == laserName) return powered ? r.powered : r.normal;
    return 0;
}

float shipLaserDamage(LaserTable table) {
    Player_Script* ship = Player_Script::singleton.get();
    engine::Object* laser = ship ? ship->laser.get() : nullptr;
    if (!laser) return 0;
    ManagerGeneraly* m = ManagerGeneraly::instance.get();
    // A missing manager counts as no bonus power. The name need only last for this call, since
    // just a float comes back.
    return laserDamage(table, laser->name().str(), m && m->activePower);
}

bool aboveView(engine::World& world, float y) {
    // Viewport (1, 1) is the top right corner; a y exactly on that edge already counts as above.
    return y >= engine::render::mainView(world).viewportToWorld({1, 1}).y;
}

}  // namespace game
