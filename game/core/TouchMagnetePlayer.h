#pragma once
// The hold button of the magnet: the ship switches the magnet on while it is held.

#include "game/core/HoldButton.h"

namespace game {

class TouchMagnetePlayer : public HoldButton {
public:
    bool ShotMagnete() const { return held(); }
};

}  // namespace game
