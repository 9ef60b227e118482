#pragma once
// What the zig-zag movers share: the sideways weave around a starting column, the side of the screen an
// enemy is on, and their whole-number draws, which stop one short of the upper bound.

#include "engine/core/random.h"

namespace game::weave {

// One frame of the weave: the direction turns at `org` ± `half`; returns x moved by `step` in it.
inline float step(float x, float org, float half, bool& moveLeft, float step) {
    if (x >= org + half) moveLeft = false;
    if (x <= org - half) {
        moveLeft = true;
        return x + step;
    }
    return moveLeft ? x + step : x - step;
}

// +1 on the right half of the screen (x at or past the centre line), −1 on the left.
inline float side(float x) {
    return x >= 0 ? 1.0f : -1.0f;
}

// A whole number from a to b − 1.
inline int below(int a, int b) {
    return engine::random().range(a, b - 1);
}

}  // namespace game::weave
