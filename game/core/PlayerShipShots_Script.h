#pragma once
// The player's pooled bullet: flies along its own up axis and switches itself off (back to its pool) once it
// is above the view. Its damage is fixed at its first use: doubled for good when the bonus power runs then.

#include "engine/core/component.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class PlayerShipShots_Script : public engine::Component {
public:
    float speed = 12;
    float damage = 1;
    float power = 1;

    float Damage() const { return damage; }

    static void describe(engine::Describe<PlayerShipShots_Script>& d);
    void start() override;
    void frameStep(float dt) override;
};

}  // namespace game
