#pragma once
// Flies a path wave's waypoints in order at the wave's speed, optionally nose first. An ordinary enemy
// leaves at the end of the path (in a chaotic wave it goes on from a random waypoint about one time in
// three); a boss never leaves and keeps flying to random waypoints of the same path.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/template_ref.h"
#include "engine/core/transform.h"
#include "game/mission/WaveConfiguration.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class EnemyPaths : public engine::Component {
public:
    static constexpr float kReached = 0.2f;
    static constexpr float kGoOnChance = 0.35f;  // a chaotic enemy's chance to fly on at the end

    bool isNotBoss = true;
    bool directionPath = false;
    bool caotic = false;

    static void describe(engine::Describe<EnemyPaths>& d);
    void start() override;
    void frameStep(float dt) override;

    // The spawner hands over the wave right after making the enemy.
    void WaveConfigSet(engine::RecordRef<WaveConfiguration> wave) { waveConfiguration = std::move(wave); }
    const engine::RecordRef<WaveConfiguration>& wave() const { return waveConfiguration; }
    int waypoint() const { return waypointIndex; }

private:
    engine::RecordRef<WaveConfiguration> waveConfiguration;
    std::vector<const engine::Transform*> waypoints;
    int waypointIndex = 0;
    bool toldNoWave_ = false;
};

}  // namespace game
