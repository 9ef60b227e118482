#pragma once
// The player's pooled bullet: flies along its own up axis and switches itself off (back to its pool) once it
// is above the view. Its damage is worked out afresh at each shot from the template's value: damage x power,
// doubled while the bonus power runs at the moment it is fired.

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
    void onCreate() override;
    void onEnable() override;
    void frameStep(float dt) override;

private:
    float baseDamage_ = 1;  // the template's damage
};

}  // namespace game
