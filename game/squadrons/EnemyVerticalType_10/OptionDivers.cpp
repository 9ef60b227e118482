/*
 * Runs the divers that choose between bullets and a laser for each attack. The base's frameStep
 * answers `change` by starting ChangeOptions, which draws one of the two attack routines and ends.
 * The chosen routine passes its gate, holds canAttak while it attacks, rests and raises `change`
 * for the next draw. Only fire() differs between the kinds, so the passes are written once.
 */
#include "game/squadrons/EnemyVerticalType_10/OptionDivers.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/squadrons/EnemyVerticalType_10/DiverDescribe.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

namespace {

void show(const engine::Ref<engine::Object>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

template <class T>
void OptionDiver::describeOptions(engine::Describe<T>& d, const char* suffix) {
    std::string s = suffix;
    d.field("effectSpawnLaser", &OptionDiver::effectSpawnLaser).field("laser_" + s, &OptionDiver::laser);
    describeFlight(d, suffix);
    d.routine("ChangeOptions", &OptionDiver::ChangeOptions)
        .routine("BulletSpawn_" + s, &OptionDiver::BulletSpawn)
        .routine("LaserActive", &OptionDiver::LaserActive);
    // The suffix is captured as a string, so the check keeps its own copy for the messages.
    d.check([s](const T& t) -> std::string {
        if (!t.effectSpawnLaser) return "effectSpawnLaser must name the muzzle glow child";
        if (!t.laser) return "laser_" + s + " must name the laser beam child";
        return t.checkPoints(s.c_str(), true);
    });
}

void OptionDiver::start() {
    IsPath = true;
    canAttak = false;
    change = true;
    show(effectSpawnLaser, false);
    show(laser, false);
}

engine::Routine OptionDiver::ChangeOptions() {
    // Whichever routine is drawn must raise `change` at its end, since ChangeOptions does not and
    // the attacks would stop.
    startRoutine(engine::random().range(0, 1) == 1 ? "LaserActive" : bulletRoutine_);
    co_await engine::seconds(0.2f);
}

engine::Routine OptionDiver::BulletSpawn() {
    if (gate()) {
        canAttak = true;
        co_await engine::seconds(0.5f);
        for (int pass = 0; pass < 5; ++pass) {
            // With four shots a pass lasts 4 x 0.1 + 0.05 = 0.45 s. An empty point still flashes
            // the glow and takes its time, but fires nothing.
            for (int j = 0; j < shotsPerPass(); ++j) {
                show(effectSpawnLaser, true);
                co_await engine::seconds(0.05f);
                if (const auto& point = pointSpawn[static_cast<std::size_t>(j)]) fire(*point);
                co_await engine::seconds(0.05f);
                show(effectSpawnLaser, false);
            }
            co_await engine::seconds(0.05f);
        }
    }
    co_await engine::seconds(0.75f);
    canAttak = false;
    co_await coolDown();
    change = true;
}

engine::Routine OptionDiver::LaserActive() {
    // Unlike the bullets, the laser also needs the diver between the view's sides.
    if (gate(true)) {
        canAttak = true;
        co_await engine::seconds(0.2f);
        // The glow comes on 0.2 s before the beam and goes off 0.2 s after it, so a full laser
        // attack takes 0.2 + 0.2 + 3 + 0.2 = 3.6 s.
        show(effectSpawnLaser, true);
        co_await engine::seconds(0.2f);
        show(laser, true);
        co_await engine::seconds(3);
        show(laser, false);
        co_await engine::seconds(0.2f);
        show(effectSpawnLaser, false);
    }
    // Cleared before the rest, so the diver stops turning to the ship while it waits. After a
    // failed gate the rest is the whole delay, without the 0.75 s the bullet routine adds.
    canAttak = false;
    co_await coolDown();
    change = true;
}

void Enemy_37_Vertical_Type10::describe(engine::Describe<Enemy_37_Vertical_Type10>& d) {
    describeOptions(d, "37");
}

void Enemy_37_Vertical_Type10::fire(const engine::Object& point) {
    Placement at = Placement::at(point);
    at.scale = engine::Vec3{0.35f, 0.35f, 0.35f};
    squadron::fireAlong(&PoolObjectBulletEnemy::GetObject_Enemy_Bullet_Enemy_3, at, point.transform().up());
}

void Enemy_39_40_Vertical_Type10::describe(engine::Describe<Enemy_39_40_Vertical_Type10>& d) {
    describeOptions(d, "39_40");
    d.field("bullet_39_40", &Enemy_39_40_Vertical_Type10::bullet_39_40);
    d.check([](const Enemy_39_40_Vertical_Type10& t) -> std::string {
        return t.bullet_39_40 ? "" : "bullet_39_40 must name the bullet template";
    });
}

void Enemy_39_40_Vertical_Type10::fire(const engine::Object& point) {
    const engine::Transform& at = point.transform();
    // The scale is set only when instantiate has returned an object.
    if (engine::Object* b = world().instantiate(bullet_39_40, at.position(), at.rotation()))
        b->transform().setLocalScale({0.45f, 0.45f, 0.45f});
}

}  // namespace game
