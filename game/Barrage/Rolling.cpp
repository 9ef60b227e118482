/*
 * Turns the object each frame by its speed times the frame time, so the spin rate does not depend
 * on frame rate.
 */
#include "game/Barrage/Rolling.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"

namespace game {

void Rolling::describe(engine::Describe<Rolling>& d) {
    d.field("rollingSpeed", &Rolling::rollingSpeed);
}

void Rolling::UpdateProcess() {
    transform().rotate(rollingSpeed * world().time().deltaTime());
}

}  // namespace game
