#pragma once
// A hold button for mines, which nothing reads.

#include "game/core/HoldButton.h"

namespace game {

class TouchMinePlayer : public HoldButton {
public:
    bool ShotMine() const { return held(); }
};

}  // namespace game
