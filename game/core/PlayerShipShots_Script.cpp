/*
 * Moves the bullet along its up axis and works out its damage whenever it is switched on, so power
 * has to be set before the switch-on to count for that shot.
 */
#include "game/core/PlayerShipShots_Script.h"

#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "game/core/ManagerGeneraly.h"

namespace game {

void PlayerShipShots_Script::describe(engine::Describe<PlayerShipShots_Script>& d) {
    d.field("speed", &PlayerShipShots_Script::speed)
        .field("damage", &PlayerShipShots_Script::damage)
        .field("power", &PlayerShipShots_Script::power);
}

void PlayerShipShots_Script::onCreate() {
    baseDamage_ = damage;
}

void PlayerShipShots_Script::onEnable() {
    // Starting from the stored base keeps reuse from compounding: base 1 and power 3 give 3 on
    // every shot, or 6 with the bonus.
    damage = baseDamage_ * power;
    if (ManagerGeneraly* m = ManagerGeneraly::instance.get(); m && m->activePower) damage *= 2;
}

void PlayerShipShots_Script::frameStep(float dt) {
    float top = engine::render::mainView(world()).viewportToWorld({1, 1}).y;
    if (transform().position().y > top) {
        object().setActive(false);
        return;
    }
    transform().translate(transform().up() * (speed * dt));
}

}  // namespace game
