// Showing, hiding, respawning and resetting the ship, and the boss bar.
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

}  // namespace

void ManagerGeneraly::ActivePlayer() {
    engine::Object* p = player.get();
    if (!p) return;
    engine::render::CameraView view = engine::render::mainView(world());
    float bottom = view.viewportToWorld({0.5f, 0}).y;
    p->transform().setPosition(engine::Vec3{view.viewportToWorld({0.5f, 0}).x, bottom - 2.5f, 0});
    p->setActive(true);
    if (BarPlayer* bar = BarPlayer::barPlayer.get()) bar->EnableBarPlayer();
    ColliderOffPlayer();
    X = true;
    StartPropertyPlayer();
}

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
        if (s->shield) s->shield->setActive(false);
    }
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
    effectMagnete = false;
    for (const Panel* icon : {&powerImage, &doubleFireImage, &tripleFireImage, &laserImage}) show(*icon, false);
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
    if (!p) return;
    if (auto* c = p->getComponent<engine::Collider>()) c->setEnabled(true);
    if (Player_Script* s = ship()) s->triggerSwitch = true;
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
