// Showing, hiding, respawning and resetting the ship, and the boss bar.
#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/Player_Script.h"
#include "game/core/ShipHealth.h"

namespace game {
namespace {

void show(const ManagerGeneraly::Panel& p, bool on) {
    if (engine::Object* o = p.get()) o->setActive(on);
}

// The shield's timer, collider and object end with the ship, at a death and at the fly-out.
void endShield(ManagerGeneraly& m, Player_Script* s) {
    // Stopping the timer by name skips its end callback, so the collider and the object are
    // switched off here. With no ship the timer is still stopped.
    m.stopRoutine("ImageShieldCoroutine");
    engine::Object* shield = s ? s->shield.get() : nullptr;
    if (!shield) return;
    if (auto* c = shield->getComponent<engine::Collider>()) c->setEnabled(false);
    shield->setActive(false);
}

}  // namespace

void ManagerGeneraly::ActivePlayer() {
    engine::Object* p = player.get();
    if (!p) return;
    engine::render::CameraView view = engine::render::mainView(world());
    float bottom = view.viewportToWorld({0.5f, 0}).y;
    // Starts the ship centred, 2.5 units below the lower edge of the view, so that it comes in
    // from outside: an edge at y = -5 puts it at -7.5.
    p->transform().setPosition(engine::Vec3{view.viewportToWorld({0.5f, 0}).x, bottom - 2.5f, 0});
    p->setActive(true);
    if (BarPlayer* bar = BarPlayer::barPlayer.get()) bar->EnableBarPlayer();
    HoldColliderOff(kInvulnerableSeconds);
    StartPropertyPlayer();
}

// The reset comes first, giving the ship its basic weapon, no shield and full bars. IN_SCENE is
// one of the two states in which ColliderOnPlayer agrees to act.
void ManagerGeneraly::StartPropertyPlayer() {
    ResetPropertyPlayerOutScene();
    if (Player_Script* s = ship()) {
        s->acceleration = -4;
        s->playerState = Player_Script::Player_State::IN_SCENE;
    }
}

void ManagerGeneraly::ResetPropertyPlayerOutScene() {
    if (Player_Script* s = ship()) {
        s->setWeapon(false, true, false, false);
        // The beam goes with the laser mode: a ship that flies in next must not show it.
        s->LaserShot(false);
        endShield(*this, s);
    }
    // Clearing these two flags ends the magnet and power timers at their next check; the bars go
    // to 1, the value of a finished timer.
    effectMagnete = false;
    activePower = false;
    UpdateUIMagnete(1);
    if (shieldProgress) shieldProgress->fillAmount = 1;
}

void ManagerGeneraly::DisablePlayer() {
    if (Player_Script* s = ship(); s && s->activeLaser) {
        s->activeLaser = false;
        if (s->laser) s->laser->setActive(false);
    }
    endShield(*this, ship());
    if (shieldProgress) shieldProgress->fillAmount = 1;
    effectMagnete = false;
    for (const Panel* icon : {&powerImage, &doubleFireImage, &tripleFireImage, &laserImage})
        show(*icon, false);
    if (BarPlayer* bar = BarPlayer::barPlayer.get()) bar->DisableBarPlayer();
    show(player, false);
}

void ManagerGeneraly::ColliderOffPlayer() {
    engine::Object* p = player.get();
    if (!p) return;
    if (auto* c = p->getComponent<engine::Collider>()) c->setEnabled(false);
}

void ManagerGeneraly::ColliderOnPlayer() {
    engine::Object* p = player.get();
    if (!p || !p->activeInHierarchy()) return;
    using State = Player_Script::Player_State;
    Player_Script* s = ship();
    // A ship in another state keeps its collider off even when this is called; an object without a
    // Player_Script isn't held back by the test.
    if (s && s->playerState != State::IN_SCENE && s->playerState != State::IN_PLAY) return;
    if (auto* c = p->getComponent<engine::Collider>()) c->setEnabled(true);
    if (s) s->triggerSwitch = true;
}

void ManagerGeneraly::HoldColliderOff(float seconds) {
    ColliderOffPlayer();
    // With X set the longer time wins: 3 in timerX and 5 asked for give 5, while 5 and 2 stay at
    // 5. Without X, whatever timerX still contains is ignored.
    timerX = X ? std::max(timerX, seconds) : seconds;
    X = true;
}

void ManagerGeneraly::ActivebarMiniBoss(bool state) {
    BarMiniBoss* bar = BarMiniBoss::barMiniBoss.get();
    if (!bar) return;
    if (state)
        bar->EnableBarMiniBoss();
    else
        bar->DisableBarMiniBoss();
}

}  // namespace game
