#pragma once
// The hold button of the shield: the ship switches a shield on while it is held.

#include "game/core/HoldButton.h"

namespace game {

class TouchShieldPlayer : public HoldButton {
public:
    bool OnShield() const { return held(); }
};

}  // namespace game
