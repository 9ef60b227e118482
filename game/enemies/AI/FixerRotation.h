#pragma once
// Turns a child (the drawn hull, say) smoothly toward the direction its body flies; at rest it keeps the
// last heading.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics/body.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class FixerRotation : public engine::Component {
public:
    engine::Ref<engine::Object> container;  // the object to turn
    float rotationSpeed = 5;

    static void describe(engine::Describe<FixerRotation>& d);
    void start() override;
    void frameStep(float dt) override;

private:
    engine::Ref<engine::Body> rb;
    float targetRotation = 0;
};

}  // namespace game
