#pragma once
// Drifts at a steady speed in a heading that wanders a little every frame, and turns back when it bumps
// into something solid.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/body.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class Wander : public engine::Component {
public:
    float speed = 1;
    float wanderStrength = 1;
    float wanderAngleDisplacement = 0.5f;  // radians a frame, at most

    static void describe(engine::Describe<Wander>& d);
    void start() override;
    void frameStep(float dt) override;
    void onCollisionEnter(engine::Collider& other) override;

    float heading() const { return wanderAngle; }

private:
    engine::Ref<engine::Body> rb;
    float wanderAngle = 0;  // radians
};

}  // namespace game
