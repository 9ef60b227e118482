#include "game/core/Player_Script.h"

#include "engine/core/describe.h"

namespace game {

void Player_Script::describe(engine::Describe<Player_Script>& d) {
    d.field("shield", &Player_Script::shield)
        .field("laser", &Player_Script::laser)
        .field("shieldValue", &Player_Script::shieldValue);
}

void Player_Script::onCreate() {
    triggerSwitch = true;
    singleton = this;
    acceleration = -4;
    activeLaser = false;
    if (engine::Object* l = laser.get()) l->setActive(false);
    if (engine::Object* s = shield.get()) s->setActive(false);
    lifePlus = true;
}

}  // namespace game
