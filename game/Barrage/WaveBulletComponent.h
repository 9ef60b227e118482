#pragma once
// A bullet that weaves across its path: an undisturbed point flies the heading, and the bullet swings to
// either side of it, its sprite turning with the swing.

#include "engine/core/math.h"
#include "game/Barrage/BulletComponent.h"

namespace game {

class WaveBulletComponent : public BulletComponent {
public:
    float waveWidth = 0.5f;  // amplitude, units
    float waveCycle = 2;     // frequency factor: 2 is one full swing a second

    static void describe(engine::Describe<WaveBulletComponent>& d);

    void start() override;
    using BulletComponent::UpdateProcess;
    void UpdateProcess(float deltaTime) override;

private:
    engine::Vec3 trajectorPosition;
};

}  // namespace game
