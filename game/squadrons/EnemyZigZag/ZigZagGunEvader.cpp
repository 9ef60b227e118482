/*
 * Fires by switching gun objects on and off rather than by creating bullets itself. Each cycle
 * draws a chance and a gun, keeps that gun on for a while if the attack roll succeeds, rests, and
 * starts the next cycle by name. The base class starts the first one when the entry ends, so
 * "ShotsZigZag" must stay the registered name.
 */
#include "game/squadrons/EnemyZigZag/ZigZagGunEvader.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/enemies/AI/Weave.h"
#include "game/squadrons/EnemyZigZag/ZigZagEvaderDescribe.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

template <class T>
void ZigZagGunEvader::describeGuns(engine::Describe<T>& d) {
    describeWeave(d);
    d.field("guns_47", &ZigZagGunEvader::guns_47);
    d.routine("ShotsZigZag", &ZigZagGunEvader::ShotsZigZag);
    // With no gun the pick would run from 0 to -1.
    d.check([](const T& t) { return squadron::checkObjects(t.guns_47, "guns_47", false); });
}

// The base start must still run: it records the column the weave swings around.
void ZigZagGunEvader::start() {
    ZigZagEvader::start();
    for (const auto& g : guns_47)
        if (g) g->setActive(false);
}

engine::Routine ZigZagGunEvader::ShotsZigZag() {
    auto& rnd = engine::random();
    int p = weave::below(40, 60);
    int r = weave::below(0, static_cast<int>(guns_47.size()));
    if (squadron::attackRoll(squadron::findShip(world()), static_cast<float>(p))) {
        engine::Ref<engine::Object> gun = guns_47[static_cast<std::size_t>(r)];
        if (gun) gun->setActive(true);
        co_await engine::seconds(static_cast<float>(weave::below(1, 3)));
        // The handle is tested again because the gun may have gone during the wait.
        if (gun) gun->setActive(false);
    }
    co_await engine::seconds(rnd.range(2.5f, 3.5f));
    startRoutine("ShotsZigZag");
}

void ZigZag_Enemy47::describe(engine::Describe<ZigZag_Enemy47>& d) {
    describeGuns(d);
}

void ZigZag_Enemy48::describe(engine::Describe<ZigZag_Enemy48>& d) {
    describeGuns(d);
}

void ZigZag_Enemy50_51::describe(engine::Describe<ZigZag_Enemy50_51>& d) {
    describeGuns(d);
}

}  // namespace game
