/*
 * Periodically wakes one random child's escort by setting canInvoke, which the escort's own
 * frameStep picks up and clears.
 */
#include "game/enemies/EnemyTargetFollowing/CarrierStandIn.h"

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "game/enemies/EnemyTargetFollowing/EscortFollower.h"

namespace game {

void CarrierStandIn::describe(engine::Describe<CarrierStandIn>& d) {
    d.field("period", &CarrierStandIn::period);
    d.routine("WakeEscorts", &CarrierStandIn::WakeEscorts);
    d.check([](const CarrierStandIn& c) { return c.period > 0 ? "" : "period must be above 0"; });
}

void CarrierStandIn::start() {
    startRoutine("WakeEscorts");
}

engine::Routine CarrierStandIn::WakeEscorts() {
    for (;;) {
        co_await engine::seconds(period);
        int n = object().childCount();
        // The wait stands at the top of the loop, so skipping an empty round still lets time pass.
        // It also keeps the range below from ending at -1.
        if (n == 0) continue;
        engine::Object* child = object().child(engine::random().range(0, n - 1));
        if (auto* escort = child ? child->getComponentInChildren<EscortFollower>() : nullptr)
            escort->canInvoke = true;
    }
}

}  // namespace game
