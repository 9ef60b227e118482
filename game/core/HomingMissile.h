#pragma once
// The ship's missile: flies upright at its speed and is removed once it leaves the view. It carries the
// damage the enemies read when it hits them.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/body.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class HomingMissile : public engine::Component {
public:
    float speed = 6;
    float rotateSpeed = 200;
    float damMissle = 10;

    float DamageMissle() const { return damMissle; }

    static void describe(engine::Describe<HomingMissile>& d);
    void onCreate() override;
    void physicsStep(float step) override;
    // The steering of one physics step.
    void SelectTargets();

private:
    engine::Ref<engine::Object> objective;
    engine::Ref<engine::Object> target;
    engine::Ref<engine::Body> rb;
    engine::Vec2 dir;
    engine::Vec2 max, min;  // the view's top-right and bottom-left corners when the missile was made
    int rand = 0;
    bool objOn = false;
};

}  // namespace game
