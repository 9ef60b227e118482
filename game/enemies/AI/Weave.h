#pragma once
// What the zig-zag movers share: the sideways weave around a starting column, the side of the screen an
// enemy is on, their whole-number draws, which stop one short of the upper bound, and the evade routine that
// keeps redrawing their sideways speed and drift.

#include "engine/core/random.h"
#include "engine/core/routine.h"

namespace engine {
class Transform;
}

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

// The numbers one kind's evading differs in.
struct EvadeShape {
    float startBase;          // the drift base a at the start
    float growth;             // added to a at every step E
    float sinkLow, sinkHigh;  // the sink of steps A and E, drawn between these, plus a
    int pushEnd;              // step B's push n is drawn from 1 to this − 1
};

// After 0.2 s, steps A, B, C, D, E, B, C, D, E, ... each followed by a rest of 0.4 to 0.8 s, for the owner's
// life: A and E sink the enemy (only once `canEvade` holds), B to D push it by its side of the screen (down
// on the right, up on the left), and the drift grows a little with every E. The routine belongs to the
// component that owns `at`, `change`, `posY` and `canEvade`, so they outlive it.
engine::Routine evade(const engine::Transform& at, float& change, float& posY, const bool& canEvade,
                      EvadeShape shape);

}  // namespace game::weave
