// Pickups and the six 20-second timers of weapons, power, shield and magnet.
#include <functional>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/Player_Script.h"
#include "game/core/ShipHealth.h"

namespace game {
namespace {

constexpr engine::Color kTimerBase{0.9921f, 0.847f, 0.2784f, 1};
// The same green as kTimerBase, so the warning fades from the base colour without a jump in that
// channel.
constexpr float kWarnGreenStart = 0.847f;

void show(const ManagerGeneraly::Panel& p, bool on) {
    if (engine::Object* o = p.get()) o->setActive(on);
}

void setShieldCollider(Player_Script* ship, bool on) {
    engine::Object* s = ship ? ship->shield.get() : nullptr;
    if (!s) return;
    if (auto* c = s->getComponent<engine::Collider>()) c->setEnabled(on);
}

}  // namespace

// What one run of runTimer needs. The two callbacks may be empty; end runs both when the time is
// up and when keepsRunning drops, but not when the routine is stopped by name.
struct ManagerGeneraly::TimerBar {
    Fill bar;
    std::function<void()> begin;
    std::function<void()> end;
    const bool* keepsRunning = nullptr;  // the timer ends early once this drops
    bool warns = false;                  // the shield and magnet bars turn orange near their end
    bool magnet = false;                 // the magnet bar goes through UpdateUIMagnete
};

// Takes the bar by value so that the coroutine owns it: a TimerBar built by the caller is a local
// that is gone by the time the loop resumes. p is the share of the time used up, so the bar fills
// from 0 towards 1.
engine::Routine ManagerGeneraly::runTimer(TimerBar t) {
    if (t.begin) t.begin();
    float p = 0;
    float green = kWarnGreenStart;
    if (t.magnet)
        UpdateUIMagnete(0);
    else if (t.bar)
        t.bar->fillAmount = 0;
    for (;;) {
        // Checked before the first step as well, so the flag behind keepsRunning must already be
        // true when the timer starts; otherwise it ends at once.
        if (p > 1 || (t.keepsRunning && !*t.keepsRunning)) {
            if (t.end) t.end();
            co_return;
        }
        p += world().time().deltaTime() * kTimerRate;
        if (t.magnet)
            UpdateUIMagnete(p);
        else if (t.bar)
            t.bar->fillAmount = p;
        if (t.warns && t.bar) {
            // The green falls by 0.0035 a frame and stops near 0.2: from 0.847 that takes (0.847 -
            // 0.2) / 0.0035, about 185 frames. At 1 and beyond the other branch puts the base
            // colour back, so a finished bar isn't left orange.
            if (p > 0.7f && p < 1) {
                t.bar->color = {0.98f, green, 0.31f, 1};
                if (green > 0.2f) green -= 0.0035f;
            } else {
                t.bar->color = kTimerBase;
            }
        }
        co_await engine::nextFrame();
    }
}

void ManagerGeneraly::MultiShot(const std::string& type) {
    // Stops the three weapon timers, the picked-up weapon's own included, so a repeated pickup
    // starts a fresh count. Stopping skips their end callbacks, which is why the branches below
    // hide the other images themselves; the weapon flags are set afresh when the new timer begins.
    auto stopWeaponTimers = [this] {
        stopRoutine("ImageLaserCoroutine");
        stopRoutine("ImageDoubleFireCoroutine");
        stopRoutine("ImageTripleFireCoroutine");
    };
    if (type == "Coin") {
        CoinsManagerPlus(1);
    } else if (type == "LaserPU") {
        stopWeaponTimers();
        show(doubleFireImage, false);
        show(tripleFireImage, false);
        LaserSystem();
    } else if (type == "BulletDouble") {
        stopWeaponTimers();
        show(tripleFireImage, false);
        show(laserImage, false);
        DoubleBulletSystem();
    } else if (type == "BulletTriple") {
        stopWeaponTimers();
        show(doubleFireImage, false);
        show(laserImage, false);
        TripleBulletSystem();
    } else if (type == "HealtPlayer") {
        if (IVA_Player* h = IVA_Player::ivaPlayer.get()) h->IncreaseHealtPlayer(50);
    } else if (type == "MissilePack") {
        MissiliManager(6, 0);
    } else if (type == "ShieldPlayer") {
        ShieldManager(3, 0);
    } else if (type == "BonusPowerPlayer") {
        // Set before the timer starts, because ImagePowerCoroutine ends as soon as it finds this
        // false.
        activePower = true;
        ResetBonusPower();
    } else if (type == "Magnete") {
        MagneteManager(5, 0);
    }
}

void ManagerGeneraly::LaserSystem() {
    startRoutine("ImageLaserCoroutine");
}
void ManagerGeneraly::DoubleBulletSystem() {
    startRoutine("ImageDoubleFireCoroutine");
}
void ManagerGeneraly::TripleBulletSystem() {
    startRoutine("ImageTripleFireCoroutine");
}

void ManagerGeneraly::ResetBonusPower() {
    stopRoutine("ImagePowerCoroutine");
    startRoutine("ImagePowerCoroutine");
}

void ManagerGeneraly::ResetShield() {
    startRoutine("ImageShieldCoroutine");
}
void ManagerGeneraly::DisactiveEffectMagnete() {
    startRoutine("ResetMagnete");
}

engine::Routine ManagerGeneraly::ImageLaserCoroutine() {
    return runTimer({laserImageProgress,
                     [this] {
                         // The four flags stand, in order, for laser, the weapon the timers fall
                         // back to, double and triple fire.
                         if (Player_Script* s = ship()) s->setWeapon(true, false, false, false);
                         show(laserImage, true);
                     },
                     [this] {
                         show(laserImage, false);
                         if (Player_Script* s = ship()) {
                             s->activeLaser = false;
                             s->one = true;
                         }
                     }});
}

engine::Routine ManagerGeneraly::ImageDoubleFireCoroutine() {
    return runTimer({doubleFireProgress,
                     [this] {
                         if (Player_Script* s = ship()) s->setWeapon(false, false, true, false);
                         show(doubleFireImage, true);
                     },
                     [this] {
                         show(doubleFireImage, false);
                         if (Player_Script* s = ship()) s->setWeapon(false, true, false, false);
                     }});
}

engine::Routine ManagerGeneraly::ImageTripleFireCoroutine() {
    return runTimer({tripleFireProgress,
                     [this] {
                         if (Player_Script* s = ship()) s->setWeapon(false, false, false, true);
                         show(tripleFireImage, true);
                     },
                     [this] {
                         show(tripleFireImage, false);
                         if (Player_Script* s = ship()) s->setWeapon(false, true, false, false);
                     }});
}

// activePower is also the stop signal: ResetPropertyPlayerOutScene clears it, and at its next
// check the timer runs its end callback and hides the image.
engine::Routine ManagerGeneraly::ImagePowerCoroutine() {
    return runTimer({powerProgress, [this] { show(powerImage, true); },
                     [this] {
                         activePower = false;
                         show(powerImage, false);
                     },
                     &activePower});
}

// The object is activated before its collider goes on, and the collider goes off before the object
// does. No flag ends this timer early; endShield stops the routine instead.
engine::Routine ManagerGeneraly::ImageShieldCoroutine() {
    TimerBar t{shieldProgress,
               [this] {
                   Player_Script* s = ship();
                   if (s && s->shield) s->shield->setActive(true);
                   setShieldCollider(s, true);
               },
               [this] {
                   Player_Script* s = ship();
                   setShieldCollider(s, false);
                   if (s && s->shield) s->shield->setActive(false);
               }};
    t.warns = true;
    return runTimer(t);
}

// There is no begin callback, so effectMagnete must be set before this starts. Clearing it ends
// the timer early, as ResetPropertyPlayerOutScene and DisablePlayer do.
engine::Routine ManagerGeneraly::ImageMagneteCoroutine() {
    TimerBar t{magneteProgress, nullptr,
               [this] {
                   effectMagnete = false;
                   if (Player_Script* s = ship()) s->onOffMagnete = true;
               },
               &effectMagnete};
    t.warns = true;
    t.magnet = true;
    return runTimer(t);
}

// Starts the magnet's timer from an empty bar; it doesn't end the effect.
engine::Routine ManagerGeneraly::ResetMagnete() {
    startRoutine("ImageMagneteCoroutine", ImageMagneteCoroutine());
    co_await engine::seconds(0.2f);
}

void ManagerGeneraly::UpdateUIMagnete(float progress) {
    engine::ui::Image* bar = magneteProgress.get();
    if (!bar) return;
    bar->fillAmount = progress;
    // Reached when the timer fills the bar and when the ship is reset with a progress of 1; both
    // take away the warning colour.
    if (bar->fillAmount >= 1) bar->color = kTimerBase;
}

}  // namespace game
