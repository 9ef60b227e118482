/*
 * Runs a laser cycle as timed routines beside a per-frame watch over the EnemyController's life.
 * onCreate looks up the components and switches the weapons off, start launches ShotLaser, and
 * that routine starts GunChilds and later itself again. frameStep starts ChildesExplosion, whose
 * destroyed parts in the end release the life that frameStep holds up.
 */
#include "game/squadrons/Lasers/Enemy_49_SingleTile.h"

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "game/core/PoolObject.h"
#include "game/core/PooledEffect.h"
#include "game/enemies/AI/RotateObject.h"
#include "game/enemies/EnemyController.h"
#include "game/squadrons/SquadronKit.h"

namespace game {
namespace {

void switchAll(const Enemy_49_SingleTile::Objects& list, bool on) {
    for (const auto& o : list)
        if (engine::Object* p = o.get()) p->setActive(on);
}

}  // namespace

void Enemy_49_SingleTile::describe(engine::Describe<Enemy_49_SingleTile>& d) {
    using E = Enemy_49_SingleTile;
    d.field("laser", &E::laser)
        .field("effectLaserEmit", &E::effectLaserEmit)
        .field("gunChilds", &E::gunChilds)
        .field("childs", &E::childs)
        .field("explo", &E::explo)
        .method("ChildesExplosionOn", &E::ChildesExplosionOn)
        .routine("ShotLaser", &E::ShotLaser)
        .routine("GunChilds", &E::GunChilds)
        .routine("ChildesExplosion", &E::ChildesExplosion);
    // The returned text is the first problem found; empty text means none.
    d.check([](const E& e) -> std::string {
        const engine::Object& o = e.object();
        if (!o.getComponent<EnemyController>()) return "the tile needs its EnemyController";
        if (!o.getComponent<RotateObject>()) return "the tile needs a RotateObject to spin while it fires";
        if (!o.getComponent<engine::render::Animator>())
            return "the tile needs an Animator for its \"canShot\" bool";
        for (auto [list, field] : {std::pair{&e.laser, "laser"},
                                   {&e.effectLaserEmit, "effectLaserEmit"},
                                   {&e.gunChilds, "gunChilds"},
                                   {&e.childs, "childs"}}) {
            std::string problem = squadron::checkObjects(*list, field, list != &e.laser);
            if (!problem.empty()) return problem;
        }
        return {};
    });
}

void Enemy_49_SingleTile::onCreate() {
    anim = object().getComponent<engine::render::Animator>();
    rotate = object().getComponent<RotateObject>();
    _ec = object().getComponent<EnemyController>();
    player = squadron::findShip(world());
    switchAll(laser, false);
    switchAll(effectLaserEmit, false);
    switchAll(gunChilds, false);
    destroyOn = true;
}

void Enemy_49_SingleTile::start() {
    setCanShot(false);
    spin(false);
    startRoutine("ShotLaser");
}

void Enemy_49_SingleTile::frameStep(float) {
    EnemyController* ec = _ec.get();
    if (!ec) return;
    // destroyOn is cleared first, so later frames at life 15 or below do not start the routine
    // again.
    if (ec->life <= kUnshieldLife && destroyOn) {
        destroyOn = false;
        startRoutine("ChildesExplosion");
    }
    // While a part is left, a life of 7 is put back to 10 in the same frame. The hold stays below
    // the 15 that ChildesExplosion tests, so it cannot keep the explosion from running.
    if (ec->life <= kHeldLife && !AllChildsDead()) ec->life = kHeldLife;
}

// An empty list counts as all dead, so a tile without parts is never held at 10.
bool Enemy_49_SingleTile::AllChildsDead() const {
    for (const auto& c : childs)
        if (c) return false;
    return true;
}

void Enemy_49_SingleTile::ChildesExplosionOn() {
    startRoutine("ChildesExplosion");
}

bool Enemy_49_SingleTile::canFire() const {
    return squadron::canAttack(player.get()) &&
           transform().position().y < engine::render::mainView(world()).viewportToWorld({0, 1}).y;
}

void Enemy_49_SingleTile::setCanShot(bool on) {
    if (auto* a = anim.get()) a->setParameter("canShot", on);
}

void Enemy_49_SingleTile::spin(bool on) {
    if (auto* r = rotate.get()) r->setEnabled(on);
}

engine::Routine Enemy_49_SingleTile::ShotLaser() {
    auto& rnd = engine::random();
    shotChange = rnd.range(50, 69);
    // Tested once for the whole cycle: a ship lost later does not cut the lasers short here. With
    // a draw of 4 s the emitters glow from 1.25 to 6 s, the lasers burn from 1.5 to 5.75 s, and
    // the spin lasts from 1.75 to 6.25 s.
    if (canFire() && squadron::roll(static_cast<float>(shotChange))) {
        startRoutine("GunChilds");
        setCanShot(true);
        co_await engine::seconds(1.25f);
        switchAll(effectLaserEmit, true);
        co_await engine::seconds(0.25f);
        switchAll(laser, true);
        co_await engine::seconds(0.25f);
        spin(true);
        co_await engine::seconds(static_cast<float>(rnd.range(3, 5)));
        switchAll(laser, false);
        co_await engine::seconds(0.25f);
        switchAll(effectLaserEmit, false);
        co_await engine::seconds(0.25f);
        spin(false);
        setCanShot(false);
        // The spin stops at whatever angle it has reached, so the tile has to be turned upright
        // here.
        transform().setRotation(0);
    }
    co_await engine::seconds(static_cast<float>(rnd.range(2, 3)));
    startRoutine("ShotLaser");
}

engine::Routine Enemy_49_SingleTile::GunChilds() {
    if (!canFire()) co_return;
    for (const auto& gun : gunChilds) {
        if (engine::Object* g = gun.get()) g->setActive(true);
        co_await engine::seconds(kGunTurn);
        // The handle is resolved again because the gun may have been destroyed during the wait.
        if (engine::Object* g = gun.get()) g->setActive(false);
    }
}

engine::Routine Enemy_49_SingleTile::ChildesExplosion() {
    EnemyController* ec = _ec.get();
    if (!ec || ec->life > kUnshieldLife) co_return;
    for (const auto& part : childs) {
        engine::Object* c = part.get();
        // Skips parts already marked for destruction, so two runs of the routine do not blow up
        // the same part twice; a skipped part costs no wait.
        if (!c || c->destroyRequested()) continue;
        showEffect(&PoolObject::GetObject_Explosion_1, c->transform().position(), 0,
                   engine::Vec3{kExplosionScale, kExplosionScale, 1});
        world().destroy(*c);
        co_await engine::seconds(kChildSpacing);
    }
}

}  // namespace game
