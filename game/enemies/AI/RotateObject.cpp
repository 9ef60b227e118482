/*
 * Advances its object's rotation by a fixed amount each frame.
 */
#include "game/enemies/AI/RotateObject.h"

#include <cmath>

#include "engine/core/describe.h"

namespace game {

void RotateObject::describe(engine::Describe<RotateObject>& d) {
    d.field("rotazioneSpeed", &RotateObject::rotazioneSpeed);
}

void RotateObject::frameStep(float) {
    float current = std::fmod(transform().rotation(), 360.0f);
    // fmod keeps the sign, so −30 stays −30 and becomes 330 here.
    if (current < 0) current += 360;
    z = current + rotazioneSpeed * kDegreesPerUnit;
    transform().setRotation(z);
}

}  // namespace game
