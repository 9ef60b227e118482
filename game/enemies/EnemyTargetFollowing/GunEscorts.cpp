/*
 * Runs an endless shot routine that switches one randomly picked gun object on for a while and
 * then off again. Each pass restarts the routine by name only after its gun is off, which keeps
 * two guns from overlapping. Creation turns the guns off first, so the escort begins with none
 * firing.
 */
#include "game/enemies/EnemyTargetFollowing/GunEscorts.h"

#include "engine/core/random.h"
#include "game/enemies/EnemyTargetFollowing/EscortDescribe.h"

namespace game {

template <class T>
void GunEscort::describeGuns(engine::Describe<T>& d) {
    describeFlock(d, "shieldEnemy");
    d.field("guns", &GunEscort::guns);
    d.routine("ShotChild", &GunEscort::ShotChild);
    // With no gun the pick would run from 0 to -1.
    d.check([](const T& t) -> std::string {
        if (t.guns.empty()) return "guns needs at least one gun";
        for (const auto& g : t.guns)
            if (!g) return "guns has an unset gun";
        return {};
    });
}

void GunEscort::createKind() {
    for (const auto& g : guns)
        if (g) g->setActive(false);
}

engine::Routine GunEscort::ShotChild() {
    auto& rnd = engine::random();
    // Integer ranges include both ends, so the odds are redrawn each pass between 0.20 and 0.39.
    int chance = rnd.range(20, 39);
    int hold = rnd.range(1, 2);
    if (player && !guns.empty() && rnd.value() < chance / 100.0f) {
        engine::Ref<engine::Object> gun =
            guns[static_cast<std::size_t>(rnd.range(0, static_cast<int>(guns.size()) - 1))];
        co_await engine::seconds(0.5f);
        // The gun may have gone during the wait, so the handle is tested again after each one.
        if (gun) gun->setActive(true);
        co_await engine::seconds(static_cast<float>(hold));
        if (gun) gun->setActive(false);
    }
    co_await engine::seconds(static_cast<float>(rnd.range(2, 3)));
    startRoutine("ShotChild");
}

void TargetFollowing_Enemy43::describe(engine::Describe<TargetFollowing_Enemy43>& d) {
    describeGuns(d);
}

void TargetFollowing_Enemy48::describe(engine::Describe<TargetFollowing_Enemy48>& d) {
    describeGuns(d);
}

}  // namespace game
