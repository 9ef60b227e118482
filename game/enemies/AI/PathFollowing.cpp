/*
 * Drives a body through a fixed list of points by calling seekVelocity each frame for the current
 * one. start() rewinds to the first point and switches following on, and reaching the last point
 * switches it off, after which frameStep() leaves the body alone.
 */
#include "game/enemies/AI/PathFollowing.h"

#include "engine/core/describe.h"
#include "game/enemies/AI/SeekStep.h"

namespace game {

void PathFollowing::describe(engine::Describe<PathFollowing>& d) {
    using P = PathFollowing;
    d.field("pointsPath", &P::pointsPath)
        .field("speed", &P::speed)
        .field("pointsPathRange", &P::pointsPathRange)
        .field("seekStrength", &P::seekStrength);
    d.check([](const P& p) -> std::string {
        if (p.pointsPath.empty()) return "field \"pointsPath\" is empty";
        return needsBody(p);
    });
}

void PathFollowing::start() {
    currentPointIndex = 0;
    rb = object().getComponent<engine::Body>();
    IsPath = true;
}

void PathFollowing::frameStep(float dt) {
    engine::Body* b = rb.get();
    if (!IsPath || !b || pointsPath.empty()) return;
    engine::Vec2 here = transform().position().xy();
    engine::Vec2 point = pointsPath[static_cast<std::size_t>(currentPointIndex)];
    b->velocity = seekVelocity(here, b->velocity, point, speed, seekStrength) * dt;
    if (engine::distance(here, point) >= pointsPathRange) return;
    // With three points the index goes to 1, then 2, and the third arrival makes it 3, which falls
    // through to the stop below.
    if (++currentPointIndex < static_cast<int>(pointsPath.size())) return;
    currentPointIndex = 0;
    IsPath = false;
    b->velocity = {};
}

}  // namespace game
