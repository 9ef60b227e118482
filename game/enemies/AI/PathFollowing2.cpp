/*
 * Steers a body to a target that shifts itself after each arrival, so no list of points is needed
 * beforehand. `point` is the live target, and `pointsPath` only records where it has been. start()
 * places the first target, but nothing moves until IsPath is on.
 */
#include "game/enemies/AI/PathFollowing2.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/enemies/AI/SeekStep.h"

namespace game {

void PathFollowing2::describe(engine::Describe<PathFollowing2>& d) {
    using P = PathFollowing2;
    d.field("speed", &P::speed)
        .field("pointsPathRange", &P::pointsPathRange)
        .field("seekStrength", &P::seekStrength)
        .field("modPointX", &P::modPointX)
        .field("modPointY", &P::modPointY)
        .field("IsPath", &P::IsPath);
    d.check([](const P& p) { return needsBody(p); });
}

void PathFollowing2::onCreate() {
    rb = object().getComponent<engine::Body>();
    singletonPath = this;
    pointsPath.fill({});
}

void PathFollowing2::start() {
    point = engine::render::mainView(world()).viewportToWorld({0.2f, 0.6f});
    currentPointIndex = 0;
}

void PathFollowing2::frameStep(float) {
    engine::Body* b = rb.get();
    if (!IsPath || !b) return;
    engine::Vec2 here = transform().position().xy();
    pointsPath[static_cast<std::size_t>(currentPointIndex)] = point;
    b->velocity = seekVelocity(here, b->velocity, point, speed, seekStrength);
    if (engine::distance(here, point) >= pointsPathRange) return;
    // Kept before the shift below, because the final snap must land on the point just reached.
    // With modPointX 1 and a first x of 0, the fourth arrival is at 3 while `point` already stands
    // at 4.
    engine::Vec2 reached = point;
    ++currentPointIndex;
    point += {modPointX, modPointY};
    if (currentPointIndex < kPoints) return;
    currentPointIndex = 0;
    b->velocity = {};
    IsPath = false;
    transform().setPosition(engine::Vec3{reached, 0});
}

}  // namespace game
