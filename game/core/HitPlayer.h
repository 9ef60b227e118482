#pragma once
// A hit effect: switches itself off (back to its pool) hitTime seconds after it is switched on.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class HitPlayer : public engine::Component {
public:
    static void describe(engine::Describe<HitPlayer>& d);
    void onEnable() override;
    engine::Routine DisableHit();

private:
    float hitTime = 0.25f;
};

}  // namespace game
