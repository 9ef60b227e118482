#pragma once
// The hold button of the missiles: the ship fires salvos while it is held.

#include "game/core/HoldButton.h"

namespace game {

class TouchButtonMissili : public HoldButton {
public:
    bool ShotMissile() const { return held(); }
};

}  // namespace game
