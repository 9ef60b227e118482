#pragma once
// One path wave, as design data shared by its spawners and every enemy that flies it: the enemy kinds it
// may send, the path object whose children are the waypoints, how many come, how often and how fast.
// Nothing changes it at run time.

#include <vector>

#include "engine/core/template_ref.h"
#include "engine/core/transform.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

struct WaveConfiguration {
    std::vector<engine::TemplateRef> enemy;  // the kinds; a spawner picks one by its index
    engine::TemplateRef path;                // its direct children, in order, are the waypoints
    float timeSpawn = 0.5f;                  // seconds between two enemies
    float spawnRandom = 0.3f;                // kept with the wave; nothing reads it
    float speedMove = 4;                     // units a second along the path
    int numberEnemy = 5;

    static void describe(engine::Describe<WaveConfiguration>& d);

    // New lists each call.
    std::vector<engine::TemplateRef> GetEnemy() const { return enemy; }
    std::vector<const engine::Transform*> GetWaypoints() const;
    float GetTimeSpawn() const { return timeSpawn; }
    float GetSpeedMove() const { return speedMove; }
    int GetNumberEnemy() const { return numberEnemy; }
};

}  // namespace game
