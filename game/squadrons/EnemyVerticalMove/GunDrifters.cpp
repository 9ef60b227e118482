/*
 * Switches one randomly picked gun child on for a while, then off, over and over. begin() draws
 * the on-time once, by whether selectType chose the drift, and starts Shot, which draws a new
 * chance and a new gun each round.
 */
#include "game/squadrons/EnemyVerticalMove/GunDrifters.h"

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

template <class T>
void GunDrifter::describeGuns(engine::Describe<T>& d) {
    d.field("guns", &GunDrifter::guns);
    d.routine("Shot", &GunDrifter::Shot);
    // With no gun the pick would run from 0 to -1.
    d.check([](const T& t) -> std::string {
        if (auto e = t.checkBody(); !e.empty()) return e;
        return squadron::checkObjects(t.guns, "guns", false);
    });
}

void Enemy_48_49_Vertical::describe(engine::Describe<Enemy_48_49_Vertical>& d) {
    describeGuns(d);
}

void Enemy_51_Vertical::describe(engine::Describe<Enemy_51_Vertical>& d) {
    describeGuns(d);
}

void GunDrifter::createKind() {
    for (const auto& g : guns)
        if (g) g->setActive(false);
}

void GunDrifter::begin() {
    auto& rnd = engine::random();
    bool drifts = selectType == 1;
    // Drifters get 4 to 6 s whatever their kind; only the plain fall uses ranges_.
    timeShot =
        static_cast<float>(drifts ? rnd.range(4, 6) : rnd.range(ranges_.plainShotLow, ranges_.plainShotHigh));
    isTack = drifts;
    startRoutine("Shot");
}

engine::Routine GunDrifter::Shot() {
    auto& rnd = engine::random();
    canAttack = rnd.range(40, ranges_.chanceHigh);
    if (attackRoll() && !guns.empty()) {
        // The handle is kept across the waits so that the gun switched on is the one switched off.
        // It is tested each time because the gun may be gone by then.
        engine::Ref<engine::Object> gun =
            guns[static_cast<std::size_t>(rnd.range(0, static_cast<int>(guns.size()) - 1))];
        co_await engine::seconds(0.5f);
        if (gun) gun->setActive(true);
        co_await engine::seconds(timeShot);
        if (gun) gun->setActive(false);
    }
    co_await engine::seconds(static_cast<float>(rnd.range(2, 3)));
    startRoutine("Shot");
}

}  // namespace game
