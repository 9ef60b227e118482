#pragma once
// Spins its object about the view axis by `rotazioneSpeed` × 0.15 degrees every frame, not per second, so a
// rate of 8 turns it 1.2 degrees a frame. Shooters raise the rate while they fire and switch the spinner on
// and off.

#include "engine/core/component.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class RotateObject : public engine::Component {
public:
    static constexpr float kDegreesPerUnit = 0.15f;

    float rotazioneSpeed = 0;

    static void describe(engine::Describe<RotateObject>& d);
    void frameStep(float dt) override;

    // The last angle set, degrees.
    float angle() const { return z; }

private:
    float z = 0;
};

}  // namespace game
