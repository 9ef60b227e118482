#pragma once
// The player's ship: flight states, steering, guns, laser, missiles, shield and magnet. The mission manager
// sets its weapon mode and flight state; enemies aim at it through `singleton`.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class Player_Script : public engine::Component {
public:
    enum class Player_State { IN_SCENE = 0, IN_PLAY = 1, OUT_SCENE = 2, END_MISSION = 3, IS_IDLE = 4 };

    static inline engine::Ref<Player_Script> singleton;

    engine::Ref<engine::Object> shield;  // a child with a collider; shown while the shield runs
    engine::Ref<engine::Object> laser;   // the beam; its object name selects the laser's damage
    float shieldValue = 0;               // flat reduction of every hit

    // Weapon mode: exactly one is set.
    bool activeLaser = false;
    bool one = true;
    bool two = false;
    bool three = false;

    bool onOffMagnete = true;  // the magnet may be started
    bool triggerSwitch = true;
    bool lifePlus = true;
    Player_State playerState = Player_State::IN_SCENE;
    float acceleration = -4;  // fly-out factor

    static void describe(engine::Describe<Player_Script>& d);
    void onCreate() override;

    // Sets exactly one weapon mode.
    void setWeapon(bool laserOn, bool single, bool dual, bool triple) {
        activeLaser = laserOn;
        one = single;
        two = dual;
        three = triple;
    }
};

}  // namespace game
