#pragma once
// A muzzle flash: switches itself off (back to its pool) a moment after it is switched on. The flashes the
// intro's weapon showcase makes are destroyed instead.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class Muzzle : public engine::Component {
public:
    float disableTime = 0.05f;
    bool isIntro = false;

    static void describe(engine::Describe<Muzzle>& d);
    void onEnable() override;
    engine::Routine ActiveMuzzle(float time);
};

}  // namespace game
