/*
 * Tells whether a drawable's bounds meet the main view. Each test first refills the shared box
 * from the current view, so a caller need not prepare it, and cameraBounds keeps the box of the
 * latest test or explicit refill.
 */
#include "game/Barrage/Game2D.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"

namespace game {

engine::render::Bounds Game2D::cameraBounds{};

void Game2D::MakeCamerBounds(const engine::render::Camera& cam) {
    MakeCamerBounds(cam.view());
}

void Game2D::MakeCamerBounds(const engine::render::CameraView& view) {
    cameraBounds = view.bounds();
}

bool Game2D::CheckSpriteOnScreen(const engine::Object& obj) {
    const auto* renderer = obj.getComponent<engine::render::Drawable>();
    return renderer && CheckSpriteOnScreen(*renderer);
}

bool Game2D::CheckSpriteOnScreen(const engine::render::Drawable& renderer) {
    MakeCamerBounds(engine::render::mainView(renderer.world()));
    return cameraBounds.intersects(renderer.bounds());
}

}  // namespace game
