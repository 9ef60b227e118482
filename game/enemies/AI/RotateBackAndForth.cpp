#include "game/enemies/AI/RotateBackAndForth.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"

namespace game {

void RotateBackAndForth::describe(engine::Describe<RotateBackAndForth>& d) {
    using R = RotateBackAndForth;
    d.field("startRotation", &R::startRotation)
        .field("endRotation", &R::endRotation)
        .field("rotationTime", &R::rotationTime)
        .field("multi", &R::multi);
    d.routine("RotateForth", &R::RotateForth).routine("RotateBack", &R::RotateBack);
}

void RotateBackAndForth::start() {
    startRoutine("RotateForth");
}

engine::Routine RotateBackAndForth::RotateForth() {
    return swing(1, "RotateBack");
}

engine::Routine RotateBackAndForth::RotateBack() {
    return swing(-1, "RotateForth");
}

engine::Routine RotateBackAndForth::swing(float sign, const char* next) {
    float t = 0;
    bool turned = false;
    while (t < rotationTime * multi) {
        float dt = engine::gameTime().deltaTime();
        transform().rotate(sign * dt * (endRotation - startRotation));
        t += dt;
        turned = true;
        co_await engine::nextFrame();
    }
    // A swing of no length still takes a frame: the two halves would otherwise hand over to each other
    // without end inside one frame.
    if (!turned) co_await engine::nextFrame();
    startRoutine(next);
}

}  // namespace game
