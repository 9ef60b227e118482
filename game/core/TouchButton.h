#pragma once
// A hold button for firing, which nothing reads: the guns fire whenever a finger is down.

#include "game/core/HoldButton.h"

namespace game {

class TouchButton : public HoldButton {
public:
    bool Fire() const { return held(); }
};

}  // namespace game
