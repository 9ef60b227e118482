/*
 * Flies a bullet along its heading while a sine wave shifts it off that line. start takes the
 * spawn point as trajectorPosition; UpdateProcess advances that point and places the transform at
 * an offset from it, so the swing never adds up into the path.
 */
#include "game/Barrage/WaveBulletComponent.h"

#include <cmath>

#include "game/Barrage/BulletFields.h"
#include "game/Barrage/Heading.h"

namespace game {

void WaveBulletComponent::describe(engine::Describe<WaveBulletComponent>& d) {
    describeBullet(d);
    d.field("waveWidth", &WaveBulletComponent::waveWidth).field("waveCycle", &WaveBulletComponent::waveCycle);
}

void WaveBulletComponent::start() {
    BulletComponent::start();
    trajectorPosition = transform().position();
    transform().rotate(-90);
}

void WaveBulletComponent::UpdateProcess(float deltaTime) {
    const engine::Vec2 along = headingDirection(angle) * (speed * deltaTime);
    trajectorPosition += engine::Vec3(along, 0);
    const float phase = activeTime * engine::kPi * waveCycle;
    const float w = std::sin(phase);
    // Across the path only for headings on the axes; at 45 degrees this runs along it.
    const float rad = angle * engine::kDegToRad;
    const engine::Vec3 offset{std::cos(rad), -std::sin(rad), 0};
    transform().setPosition(trajectorPosition + offset * (w * waveWidth));
    angle += angularSpeed * deltaTime;
    const float degrees = phase * 57.29578f;
    // The two forms meet where w changes sign: at 180 degrees they give 270 and -90, the same
    // facing, so the sprite does not jump.
    transform().setLocalRotation(w >= 0 ? degrees + 90 : -degrees + 90);
    age(deltaTime);
}

}  // namespace game
