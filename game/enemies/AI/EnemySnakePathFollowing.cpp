/*
 * Moves a body along a set of points, giving seekVelocity one target at a time. start() caches the
 * body and points the shared `instance` at this component. physicsStep() then sets the velocity,
 * turns the transform and picks the next target, in that order, and does nothing while IsPath is
 * off, the body is gone or the list is empty.
 */
#include "game/enemies/AI/EnemySnakePathFollowing.h"

#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "game/enemies/AI/SeekStep.h"

namespace game {

void EnemySnakePathFollowing::describe(engine::Describe<EnemySnakePathFollowing>& d) {
    using E = EnemySnakePathFollowing;
    d.field("pathPoints", &E::pathPoints)
        .field("speed", &E::speed)
        .field("pointsPathRange", &E::pointsPathRange)
        .field("seekStrength", &E::seekStrength)
        .field("speedRotation", &E::speedRotation)
        .field("IsPath", &E::IsPath);
    d.check([](const E& e) -> std::string {
        if (e.pathPoints.empty()) return "field \"pathPoints\" is empty";
        return needsBody(e);
    });
}

void EnemySnakePathFollowing::start() {
    instance = this;
    currentPointIndex = 0;
    rb = object().getComponent<engine::Body>();
    // Following begins on start whatever value the described field held.
    IsPath = true;
}

void EnemySnakePathFollowing::physicsStep(float step) {
    engine::Body* b = rb.get();
    if (!IsPath || !b || pathPoints.empty()) return;
    engine::Vec2 here = transform().position().xy();
    engine::Vec2 point = pathPoints[static_cast<std::size_t>(currentPointIndex)];
    b->velocity = seekVelocity(here, b->velocity, point, speed, seekStrength);
    engine::Vec2 d = (point - here).normalized();
    float facing = std::atan2(d.y, d.x) * engine::kRadToDeg;
    transform().setRotation(engine::slerpAngle(transform().rotation(), facing, speedRotation * step));
    // The integer draw includes both ends, hence size − 1: four points give an index from 0 to 3.
    if (engine::distance(here, point) < pointsPathRange)
        currentPointIndex = engine::random().range(0, static_cast<int>(pathPoints.size()) - 1);
}

}  // namespace game
