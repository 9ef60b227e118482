#pragma once
// The design values every zig-zag evader shares, for the kinds' describe functions.

#include "engine/core/describe.h"
#include "game/squadrons/EnemyZigZag/ZigZagEvader.h"

namespace game {

template <class T>
void ZigZagEvader::describeWeave(engine::Describe<T>& d) {
    d.field("TotalChange", &ZigZagEvader::TotalChange)
        .field("ChangeInPosition", &ZigZagEvader::ChangeInPosition)
        .field("posY", &ZigZagEvader::posY);
    d.routine("Evade", &ZigZagEvader::Evade);
}

}  // namespace game
