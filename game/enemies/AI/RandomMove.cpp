/*
 * Moves an object in random hops with a routine that interpolates the position frame by frame,
 * waits, then starts itself again by name.
 */
#include "game/enemies/AI/RandomMove.h"

#include <limits>

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace game {

void RandomMove::describe(engine::Describe<RandomMove>& d) {
    d.field("maxDistance", &RandomMove::maxDistance)
        .field("moveTime", &RandomMove::moveTime)
        .field("waitTime", &RandomMove::waitTime);
    d.routine("RandomMoveEnemy", &RandomMove::RandomMoveEnemy);
}

void RandomMove::start() {
    startRoutine("RandomMoveEnemy");
}

engine::Routine RandomMove::RandomMoveEnemy() {
    float t = 0;
    // A negative time becomes the shortest hop there is: one step at its start, which leaves it in place.
    float duration = moveTime < 0 ? std::numeric_limits<float>::denorm_min() : moveTime;
    engine::Vec3 from = transform().position();
    // Measured from where this hop begins, not from a fixed home, so over many hops the object can
    // wander further than `maxDistance` from its first position.
    engine::Vec2 offset = engine::random().insideUnitCircle() * maxDistance;
    engine::Vec3 to{from.x + offset.x, from.y + offset.y, from.z};
    // A `moveTime` of 0 skips the loop, so the object stays put and only the wait runs.
    while (t < duration) {
        float k = engine::clamp01(t / duration);
        transform().setPosition(from + (to - from) * k);
        t += engine::gameTime().deltaTime();
        co_await engine::nextFrame();
    }
    co_await engine::seconds(waitTime);
    startRoutine("RandomMoveEnemy");
}

}  // namespace game
