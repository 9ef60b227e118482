/*
 * Runs the endless routine that rewrites an enemy's sideways speed and vertical drift through
 * references, leaving the owner to apply them to the position.
 */
#include "game/enemies/AI/Weave.h"

#include "engine/core/transform.h"

namespace game::weave {

// `shape` is taken by value so the coroutine keeps its own copy after the caller's temporary is
// gone.
engine::Routine evade(const engine::Transform& at, float& change, float& posY, const bool& canEvade,
                      EvadeShape shape) {
    auto& rnd = engine::random();
    auto s = [&at] { return side(at.position().x); };
    auto rest = [&rnd] { return engine::seconds(rnd.range(0.4f, 0.8f)); };
    auto sink = [&](float a) {  // steps A and E
        change = rnd.range(1.4f, 2.4f);
        posY = rnd.range(shape.sinkLow, shape.sinkHigh) + a;
    };
    float a = shape.startBase;
    co_await engine::seconds(0.2f);
    if (canEvade) sink(a);
    co_await rest();
    for (;;) {
        int n = below(1, shape.pushEnd);  // B
        // The side is read once here and holds until the next step. On the right, with a = 0.01
        // and n = 5, the drift is 0.0225.
        posY = s() * (a + n * 0.0025f);
        co_await rest();
        change = rnd.range(1.4f, 2.4f);  // C
        posY = s() * (a + 0.01f);
        co_await rest();
        change = rnd.range(1.4f, 2.4f);  // D
        posY = s() * (rnd.range(0.015f, 0.025f) + a);
        co_await rest();
        a += shape.growth;  // E
        if (canEvade) sink(a);
        co_await rest();
    }
}

}  // namespace game::weave
