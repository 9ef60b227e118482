#pragma once
// Wakes its escorts as a carrier does, for trying a flock out without its carrier: every `period` seconds it
// picks one of its children at random and sets `canInvoke` on the escort found on it or below it.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class CarrierStandIn : public engine::Component {
public:
    float period = 3;

    static void describe(engine::Describe<CarrierStandIn>& d);
    void start() override;

    engine::Routine WakeEscorts();
};

}  // namespace game
