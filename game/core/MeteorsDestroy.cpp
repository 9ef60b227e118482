/*
 * Caches the bottom edge in world units once, at start, so later camera movement does not shift
 * the line that frameStep tests against.
 */
#include "game/core/MeteorsDestroy.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "game/core/ObjectPool.h"

namespace game {

void MeteorsDestroy::start() {
    minY = engine::render::mainView(world()).viewportToWorld({0, 0}).y;
}

void MeteorsDestroy::frameStep(float) {
    if (transform().position().y < minY - kBelowView) removeObjectAfter(*this, kDelay);
}

}  // namespace game
