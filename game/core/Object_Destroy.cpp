/*
 * Reads the view's bottom edge afresh on each frame, so the removal line follows a moving camera.
 */
#include "game/core/Object_Destroy.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "game/core/ObjectPool.h"

namespace game {

void Object_Destroy::frameStep(float) {
    float bottom = engine::render::mainView(world()).viewportToWorld({0, 0}).y;
    if (transform().position().y < bottom - kBelowView) removeObjectAfter(*this, kDelay);
}

}  // namespace game
