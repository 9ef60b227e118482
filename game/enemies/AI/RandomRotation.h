#pragma once
// Spins an object at a steady rate drawn once, either way round, up to speedRotMax degrees a second.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class RandomRotation : public engine::Component {
public:
    engine::Ref<engine::Object> target;  // the object to spin
    float speedRotMax = 90;

    static void describe(engine::Describe<RandomRotation>& d);
    void start() override;
    void frameStep(float dt) override;

    float rate() const { return speedRot; }

private:
    float speedRot = 0;
};

}  // namespace game
