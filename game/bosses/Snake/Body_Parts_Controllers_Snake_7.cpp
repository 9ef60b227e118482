/*
 * Sends a segment's laser hit to snakeSegmentLaserHit, the function Body_Parts_Controller uses
 * too, so spark, loss per frame and bar rule stay the same for both; only the head reference and
 * the isMacro flag come from here.
 */
#include "game/bosses/Snake/Body_Parts_Controllers_Snake_7.h"

#include "engine/core/describe.h"
#include "game/bosses/Snake/Body_Parts_Controller.h"

namespace game {

void Body_Parts_Controllers_Snake_7::describe(engine::Describe<Body_Parts_Controllers_Snake_7>& d) {
    using B = Body_Parts_Controllers_Snake_7;
    d.field("_controller_Snak_7", &B::_controller_Snak_7)
        .field("isMacro", &B::isMacro)
        .field("isMini", &B::isMini)
        .field("isMicro", &B::isMicro)
        .field("isNano", &B::isNano);
}

void Body_Parts_Controllers_Snake_7::LifeDecreaseLaserNeutral_Snake_7(const engine::RayHit& hitPar) {
    snakeSegmentLaserHit(hitPar, _controller_Snak_7.get(), isMacro);
}

}  // namespace game
