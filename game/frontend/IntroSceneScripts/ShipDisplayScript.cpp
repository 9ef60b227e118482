/*
 * Plays a timed demonstration of a ship's weapons out of small routines. DisplayRoutine() is the
 * conductor: it starts one part after another and waits a fixed step between them, while each part
 * runs on by itself, and at the end it starts itself again. The parts spawn templates at muzzle
 * points or switch the laser and shield objects on and off. OnDisplayReset() stops the conductor
 * and the parts before a new round, and frameStep() calls it when ManagerIntro raises its flag.
 */
#include "game/frontend/IntroSceneScripts/ShipDisplayScript.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "game/frontend/IntroSceneScripts/ManagerIntro.h"

namespace game {
namespace {

constexpr float kStepSeconds = 2;
constexpr int kVolleys = 10;
constexpr int kSalvos = 3;
// These must match the names registered in describe(), because OnDisplayReset() stops the parts by
// name. A new part belongs in both places.
const char* const kParts[] = {"DisplayRoutineBullet", "DisplayRoutineMissile", "DisplayRoutineLaser",
                              "DisplayRoutineShield", "DisplayRoutineSiderkick"};

}  // namespace

void ShipDisplayScript::describe(engine::Describe<ShipDisplayScript>& d) {
    using S = ShipDisplayScript;
    d.field("shotSpawn", &S::shotSpawn)
        .field("shotSiderkick", &S::shotSiderkick)
        .field("shotMissili", &S::shotMissili)
        .field("shot", &S::shot)
        .field("rocket", &S::rocket)
        .field("_muzzle", &S::_muzzle)
        .field("laser", &S::laser)
        .field("shield", &S::shield)
        .field("two_Siderkick", &S::two_Siderkick)
        .field("twoDoubleSiderkick", &S::twoDoubleSiderkick)
        .field("fourSiderkick", &S::fourSiderkick)
        .field("sideOn", &S::sideOn)
        .field("trheeMissle", &S::trheeMissle);
    d.method("OnDisplayReset", &S::OnDisplayReset);
    d.routine("DisplayRoutine", &S::DisplayRoutine)
        .routine("DisplayRoutineBullet", &S::DisplayRoutineBullet)
        .routine("DisplayRoutineSiderkick", &S::DisplayRoutineSiderkick)
        .routine("DisplayRoutineLaser", &S::DisplayRoutineLaser)
        .routine("DisplayRoutineMissile", &S::DisplayRoutineMissile)
        .routine("DisplayRoutineShield", &S::DisplayRoutineShield);
    d.check([](const S& s) -> std::string {
        if (s.shotSpawn.size() < 3) return "shotSpawn needs 3 muzzles";
        if (s.shotMissili.size() < 3) return "shotMissili needs 3 launch points";
        // The demand depends on the flags, so a ship without side-kicks passes with an empty list.
        if (static_cast<int>(s.shotSiderkick.size()) < s.sidekickMuzzlesNeeded())
            return "shotSiderkick needs " + std::to_string(s.sidekickMuzzlesNeeded()) +
                   " muzzles for its side-kick flags";
        if (!s.shot || !s.rocket || !s._muzzle) return "shot, rocket and _muzzle need their templates";
        return {};
    });
}

// The largest set decides, since the sets share the muzzles from index 0 on: with both
// two_Siderkick and fourSiderkick on, the answer is 6, not 8.
int ShipDisplayScript::sidekickMuzzlesNeeded() const {
    if (fourSiderkick) return 6;
    if (twoDoubleSiderkick) return 4;
    return two_Siderkick ? 2 : 0;
}

void ShipDisplayScript::show(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.get()) obj->setActive(on);
}

void ShipDisplayScript::onCreate() {
    show(laser, false);
    show(shield, false);
}

void ShipDisplayScript::frameStep(float) {
    ManagerIntro* intro = ManagerIntro::instance.get();
    if (!intro || !intro->oN) return;
    OnDisplayReset();
    // Cleared once handled, so one request gives one restart; left set, it would restart the show
    // every frame.
    intro->oN = false;
}

void ShipDisplayScript::OnDisplayReset() {
    // A part stopped midway never reaches its own switch-off, so laser and shield are hidden here.
    show(laser, false);
    show(shield, false);
    // The parts run apart from DisplayRoutine, so stopping that alone would leave their volleys
    // going.
    for (const char* part : kParts)
        stopRoutine(part);
    // A loop still running would go on beside the new one.
    stopRoutine("DisplayRoutine");
    startRoutine("DisplayRoutine");
}

void ShipDisplayScript::spawn(const engine::TemplateRef& t, const engine::Ref<engine::Object>& at,
                              float below) {
    engine::Object* point = at.get();
    if (!t || !point) return;
    engine::Vec3 p = point->transform().position();
    // The offset is along world y, whatever way the point is turned: a point at y 2 with below
    // 0.05 spawns at 1.95.
    p.y -= below;
    world().instantiate(t, p, point->transform().rotation());
}

engine::Routine ShipDisplayScript::DisplayRoutine() {
    co_await engine::seconds(0.1f);
    startRoutine("DisplayRoutineBullet");
    co_await engine::seconds(kStepSeconds);
    if (sideOn) {
        startRoutine("DisplayRoutineSiderkick");
        co_await engine::seconds(kStepSeconds);
    }
    startRoutine("DisplayRoutineLaser");
    co_await engine::seconds(kStepSeconds);
    startRoutine("DisplayRoutineMissile");
    co_await engine::seconds(kStepSeconds);
    startRoutine("DisplayRoutineShield");
    co_await engine::seconds(kStepSeconds);
    startRoutine("DisplayRoutine");
}

engine::Routine ShipDisplayScript::DisplayRoutineBullet() {
    co_await engine::seconds(1);
    // Ten volleys 0.1 seconds apart take one second, which with the opening wait fills the
    // two-second step. Three muzzles give 30 shots.
    for (int v = 0; v < kVolleys; ++v) {
        for (std::size_t i = 0; i < 3 && i < shotSpawn.size(); ++i) {
            spawn(_muzzle, shotSpawn[i], 0.05f);
            spawn(shot, shotSpawn[i]);
        }
        co_await engine::seconds(0.1f);
    }
}

engine::Routine ShipDisplayScript::DisplayRoutineSiderkick() {
    co_await engine::seconds(1);
    // The three flags are not exclusive: sets that are on fire one after another, each adding its
    // own time to this part.
    if (two_Siderkick) {
        for (int v = 0; v < kVolleys; ++v) {
            for (std::size_t i = 0; i < 2 && i < shotSiderkick.size(); ++i) {
                spawn(_muzzle, shotSiderkick[i], 0.15f);
                spawn(shot, shotSiderkick[i]);
            }
            co_await engine::seconds(0.1f);
        }
    }
    if (twoDoubleSiderkick) {
        for (int v = 0; v < kVolleys; ++v) {
            // This set fires without muzzle effects and at half the interval: 10 volleys of 4 make
            // 40 shots in half a second.
            for (std::size_t i = 0; i < 4 && i < shotSiderkick.size(); ++i)
                spawn(shot, shotSiderkick[i]);
            co_await engine::seconds(0.05f);
        }
    }
    if (fourSiderkick) {
        for (int v = 0; v < kVolleys; ++v) {
            for (std::size_t i = 0; i < 6 && i < shotSiderkick.size(); ++i) {
                spawn(_muzzle, shotSiderkick[i], 0.05f);
                spawn(shot, shotSiderkick[i]);
            }
            co_await engine::seconds(0.1f);
        }
    }
}

engine::Routine ShipDisplayScript::DisplayRoutineLaser() {
    co_await engine::seconds(0.5f);
    show(laser, true);
    // 0.5 + 1.5 seconds equal one step, so the laser goes off about when the next part starts.
    co_await engine::seconds(1.5f);
    show(laser, false);
}

engine::Routine ShipDisplayScript::DisplayRoutineMissile() {
    co_await engine::seconds(1);
    for (int s = 0; s < kSalvos; ++s) {
        // The two flags decide the salvo: normally 2 rockets, 5 with trheeMissle added, 3 with
        // trheeMissle and twoDoubleSiderkick, and none with twoDoubleSiderkick alone. Three plain
        // salvos make 6 rockets.
        if (!twoDoubleSiderkick) {
            for (std::size_t i = 0; i < 2; ++i) {
                if (i < shotMissili.size()) spawn(rocket, shotMissili[i]);
                // Waits even when the launch point is absent, so the rhythm does not depend on the
                // number of points.
                co_await engine::seconds(0.05f);
            }
        }
        if (trheeMissle) {
            for (std::size_t i = 0; i < 3; ++i) {
                if (i < shotMissili.size()) spawn(rocket, shotMissili[i]);
                co_await engine::seconds(0.05f);
            }
        }
        co_await engine::seconds(0.1f);
    }
}

engine::Routine ShipDisplayScript::DisplayRoutineShield() {
    co_await engine::seconds(1);
    show(shield, true);
    // The shield lasts until 2.5 seconds after this part began, half a second into the next round
    // and before its first bullets at 1.1 seconds.
    co_await engine::seconds(1.5f);
    show(shield, false);
}

}  // namespace game
