/*
 * Sends its object along its own up axis at a constant speed when it starts, then checks its
 * height each frame and destroys it above the view.
 */
#include "game/frontend/IntroSceneScripts/PlayerShipShot_Display.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/render/camera.h"

namespace game {

void PlayerShipShot_Display::describe(engine::Describe<PlayerShipShot_Display>& d) {
    d.field("speed", &PlayerShipShot_Display::speed);
}

void PlayerShipShot_Display::start() {
    speed = kSpeed;
    if (auto* body = object().getComponent<engine::Body>()) body->velocity = transform().up() * speed;
}

void PlayerShipShot_Display::frameStep(float) {
    // Viewport {1, 1} is the corner whose y is the top edge; reading it each frame follows a
    // camera that moves.
    float top = engine::render::mainView(world()).viewportToWorld({1, 1}).y;
    if (transform().position().y > top) world().destroy(object());
}

}  // namespace game
