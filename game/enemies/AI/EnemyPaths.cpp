/*
 * Steers an enemy along waypoints fetched from its wave at start, with waypointIndex naming the
 * current target. The wave must be set before start runs, otherwise the list stays empty and the
 * frame step does nothing. Once the index has passed the last waypoint, the enemy is either
 * removed or given a random one.
 */
#include "game/enemies/AI/EnemyPaths.h"

#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "game/core/ObjectPool.h"

namespace game {

void EnemyPaths::describe(engine::Describe<EnemyPaths>& d) {
    d.field("waveConfiguration", &EnemyPaths::waveConfiguration)
        .field("isNotBoss", &EnemyPaths::isNotBoss)
        .field("directionPath", &EnemyPaths::directionPath)
        .field("caotic", &EnemyPaths::caotic);
}

void EnemyPaths::start() {
    if (!waveConfiguration) {
        if (!toldNoWave_) engine::log::warning(object().path() + ": EnemyPaths has no wave to fly");
        toldNoWave_ = true;
        return;
    }
    waypoints = waveConfiguration->GetWaypoints();
    int count = static_cast<int>(waypoints.size());
    if (count == 0) return;  // refused at load; kept safe all the same
    if (caotic) {
        waypointIndex = engine::random().range(0, count - 1);
        transform().setPosition(engine::Vec3{static_cast<float>(engine::random().range(-6, 5)), 8, 0});
    } else {
        waypointIndex = 0;
        transform().setPosition(waypoints[0]->position());
    }
}

void EnemyPaths::frameStep(float dt) {
    int count = static_cast<int>(waypoints.size());
    if (!waveConfiguration || count == 0) return;
    if (waypointIndex <= count - 1) {
        engine::Vec3 here = transform().position();
        engine::Vec3 to = waypoints[static_cast<std::size_t>(waypointIndex)]->position();
        float step = waveConfiguration->GetSpeedMove() * dt;
        engine::Vec3 d = to - here;
        float len = d.length();
        // A step that would reach or pass the waypoint lands exactly on it. With a step of 0.5, a
        // waypoint 0.3 away is reached, while one 2 away moves the enemy by a quarter of the
        // offset. The epsilon test avoids dividing by a length near zero.
        engine::Vec3 moved = (len <= step || len <= engine::kNormaliseEpsilon) ? to : here + d * (step / len);
        transform().setPosition(moved);
        if (directionPath) {
            engine::Vec2 dir = (to.xy() - moved.xy()).normalized();
            // Straight down is -90 degrees, which becomes 0 here, so an unrotated enemy is taken
            // to point down.
            transform().setRotation(std::atan2(dir.y, dir.x) * engine::kRadToDeg + 90);
        }
        if (engine::distance(moved.xy(), to.xy()) < kReached) ++waypointIndex;
    } else if (waypointIndex == count) {
        // The index rises by at most one per frame, so it stops at count, and this frame picks a
        // target without moving.
        if (!isNotBoss || (caotic && engine::random().value() < kGoOnChance))
            waypointIndex = engine::random().range(0, count - 1);
        else
            removeObject(object());
    }
}

}  // namespace game
