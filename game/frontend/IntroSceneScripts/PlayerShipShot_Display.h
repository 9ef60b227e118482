#pragma once
// A bullet of the hangar's weapon showcase: it flies up at a fixed speed and is removed once it is above
// the top of the view.

#include "engine/core/component.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class PlayerShipShot_Display : public engine::Component {
public:
    static constexpr float kSpeed = 10;
    float speed = kSpeed;

    static void describe(engine::Describe<PlayerShipShot_Display>& d);
    void start() override;
    void frameStep(float dt) override;
};

}  // namespace game
