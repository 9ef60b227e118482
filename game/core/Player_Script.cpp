/*
 * Runs the ship through a small state machine and turns touches into movement, shots and bonus
 * use. frameStep moves the ship while it flies in or out: flyIn hands over to IN_PLAY, and flyOut
 * ends in IS_IDLE after starting a routine of the manager. physicsStep steers and fires in IN_PLAY
 * and holds the body at rest in the other states. Guns take muzzles and bullets from the shared
 * pool, whereas rockets are instantiated. The laser and its sound are tied together by
 * disableCallEffectLaser, which is true while the sound may be started.
 */
#include "game/core/Player_Script.h"

#include <algorithm>

#include "engine/audio/clip_codec.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/PoolObject.h"
#include "game/core/Touch.h"
#include "game/core/TouchButtonMissili.h"
#include "game/core/TouchMagnetePlayer.h"
#include "game/core/TouchShieldPlayer.h"
#include "game/frontend/AudioManager.h"

namespace game {
namespace {

const engine::Name& laserAudioEffect() {
    static const engine::Name name("LaserAudioEffect");
    return name;
}

// Switched on first, then placed and turned like its gun point.
void place(engine::Object& o, engine::Vec3 at, float rotation) {
    o.setActive(true);
    o.transform().setPosition(at);
    o.transform().setRotation(rotation);
}

engine::Vec3 offset(engine::Vec3 p, float dx, float dy) {
    return {p.x + dx, p.y + dy, p.z};
}

ManagerGeneraly* manager() {
    return ManagerGeneraly::instance.get();
}

bool powerOn() {
    ManagerGeneraly* m = manager();
    return m && m->activePower;
}

}  // namespace

void Player_Script::describe(engine::Describe<Player_Script>& d) {
    using P = Player_Script;
    d.field("shotSpawn", &P::shotSpawn)
        .field("shotRocket", &P::shotRocket)
        .field("shotSidekick", &P::shotSidekick)
        .field("Explosion", &P::Explosion)
        .field("shot", &P::shot)
        .field("rocket", &P::rocket)
        .field("speed", &P::speed)
        .field("speedMultipler", &P::speedMultipler)
        .field("touch", &P::touch)
        .field("touchButtonMissile", &P::touchButtonMissile)
        .field("touchMagnetePlayer", &P::touchMagnetePlayer)
        .field("touchShieldPlayer", &P::touchShieldPlayer)
        .field("fireRate", &P::fireRate)
        .field("missleRate", &P::missleRate)
        .field("shield", &P::shield)
        .field("shieldValue", &P::shieldValue)
        .field("laser", &P::laser)
        .field("_audioEffects", &P::_audioEffects);
    d.routine("Missile", &P::Missile)
        .routine("LaserAudioEffect", &P::LaserAudioEffect)
        .method("ShotBullet", &P::ShotBullet)
        .method("ShotSidekick", &P::ShotSidekick)
        .method("LaserShot", &P::LaserShot);
}

void Player_Script::onCreate() {
    triggerSwitch = true;
    speedOut = 2;
    onAcc = false;
    // The ship created last is the one the shield button acts on, see useButtons.
    singleton = this;
    acceleration = kAccelerationStart;
    activeLaser = false;
    if (engine::Object* l = laser.get()) l->setActive(false);
    if (engine::Object* s = shield.get()) s->setActive(false);
    disableCallEffectLaser = true;
    lifePlus = true;
}

void Player_Script::onEnable() {
    // A respawn starts from rest: a velocity left from before the death must not carry the ship.
    if (auto* b = object().getComponent<engine::Body>()) b->velocity = {};
}

void Player_Script::start() {
    animator_ = object().getComponent<engine::render::Animator>();
    body_ = object().getComponent<engine::Body>();
    audio_ = object().getComponent<engine::audio::SoundSource>();
    _touch = Touch::Instance;
    // The ship begins with the single-bullet pattern of ShotBullet.
    one = true;
    two = three = false;
}

Player_Script::Edges Player_Script::edges() const {
    // Taken from the camera on each call, so the limits move with the view.
    engine::render::CameraView view = engine::render::mainView(world());
    engine::Vec2 bl = view.viewportToWorld({0, 0}), tr = view.viewportToWorld({1, 1});
    return {bl.y, tr.y, bl.x, tr.x};
}

// --- each frame: the fly-in and the fly-out ---

void Player_Script::frameStep(float dt) {
    if (onAcc && acceleration < kAccelerationMax) acceleration += kAccelerationStep;
    switch (playerState) {
        case Player_State::IN_SCENE:
            flyIn(dt);
            break;
        case Player_State::OUT_SCENE:
            flyOut(dt, true);
            break;
        case Player_State::END_MISSION:
            flyOut(dt, false);
            break;
        case Player_State::IN_PLAY:
        case Player_State::IS_IDLE:
            break;
    }
}

void Player_Script::flyIn(float dt) {
    float end = edges().bottom + kFlyInEnd;
    engine::Vec3 p = transform().position();
    if (p.y >= end) return;
    p.y += kFlyInSpeed * dt;
    transform().setPosition(p);
    // Tested after the move, so control passes to steer in the same frame in which the ship
    // reaches the line.
    if (p.y >= end) playerState = Player_State::IN_PLAY;
}

void Player_Script::flyOut(float dt, bool afterBoss) {
    Edges e = edges();
    if (transform().position().y < e.top + kFlyOutEnd) {
        // Read at the top of frameStep, so the acceleration begins to grow on the next frame.
        onAcc = true;
        // Starting at -4 the ship first sinks, then speeds up to the top.
        transform().translate(transform().up() * (speedOut * acceleration * dt));
    } else {
        onAcc = false;
        // Leaving the fly-out state here keeps the next frame from starting the manager's routine
        // a second time.
        playerState = Player_State::IS_IDLE;
        if (ManagerGeneraly* m = manager()) m->startRoutine(afterBoss ? "SaveDeadBoss" : "MissionEnd");
    }
    // Back to the middle on the way out, banking while far from it.
    engine::Vec3 p = transform().position();
    float centre = e.xAt(0.5f);
    if (p.x < centre) {
        // Leans towards the centre while outside the middle fifth of the view and levels out
        // inside it. The min below, like the max in the other branch, stops the ship exactly on
        // the centre instead of letting it overshoot and swing back.
        setBanking(p.x < e.xAt(0.4f) ? 1.0f : 0.0f);
        p.x = std::min(p.x + kCentringSpeed * dt, centre);
    } else if (p.x > centre) {
        setBanking(p.x > e.xAt(0.6f) ? -1.0f : 0.0f);
        p.x = std::max(p.x - kCentringSpeed * dt, centre);
    }
    transform().setPosition(p);
}

// --- each physics step: steering, guns, laser and the hold buttons ---

void Player_Script::physicsStep(float step) {
    if (playerState == Player_State::IN_PLAY) {
        steer(step);
        fire();
    } else if (engine::Body* b = body_.get()) {
        // Only play steers: the fly-in and fly-out move the ship themselves, and nothing else may drift it.
        b->velocity = {};
    }
    // Runs in every state; the shield and the magnet test for play themselves, while the missile
    // asks for its button, its wait and its stock.
    useButtons();
}

void Player_Script::steer(float step) {
    // Stays zero without a pad or when the drag is too short, so lifting the finger stops the ship
    // at once.
    engine::Vec2 velocity;
    Touch* pad = touch.get();
    Touch* raw = _touch.get();
    if (pad && raw) {
        engine::Vec2 d = pad->GetDirection(step);
        float m = raw->directionRaw.length();
        if (m > Touch::movementThreshold) {
            // Speed grows in proportion to the length of the drag: twice the drag gives twice the
            // speed, until kMaxSpeed caps the length and keeps the direction.
            velocity = d * (m / kDragPixelsPerSpeed * speed * speedMultipler);
            if (velocity.length() > kMaxSpeed) velocity = velocity.normalized() * kMaxSpeed;
        }
    }
    // Takes the velocity before it is limited below, so the ship still leans when it is pushed
    // against a side.
    setBanking(velocity.x);

    Edges e = edges();
    float minX = e.left + limiteX, maxX = e.right - limiteX;
    float minY = e.bottom + kBandBottom, maxY = e.bottom + kBandTop;
    engine::Vec3 p = transform().position();
    // Pulls the ship back if it is outside the band, for example after the view has moved. clamp
    // needs its lower limit not to exceed the upper, so the view must be at least twice limiteX
    // wide.
    p.x = std::clamp(p.x, minX, maxX);
    p.y = std::clamp(p.y, minY, maxY);
    transform().setPosition(p);
    // The move of this step stays inside the band too.
    velocity.x = std::clamp(velocity.x, (minX - p.x) / step, (maxX - p.x) / step);
    // With a step of 0.02 s and 0.1 units left to the top, at most 0.1 / 0.02 = 5 units per second
    // upwards remain. As the position was clamped first, the lower limit is at most 0 and the
    // upper at least 0. The step must not be 0.
    velocity.y = std::clamp(velocity.y, (minY - p.y) / step, (maxY - p.y) / step);
    if (engine::Body* b = body_.get()) b->velocity = velocity;
}

void Player_Script::fire() {
    // Any finger anywhere fires, on the buttons too.
    if (world().input().touchCount() > 0) {
        // ShotBullet moves nextFire forward, so both guns share one wait and the sidekick's shot
        // has to follow within this same test.
        if (world().time().time() > nextFire && !activeLaser) {
            ShotBullet();
            ShotSidekick();
        }
        if (activeLaser) {
            LaserShot(true);
            // The flag limits the sound to one start per clip; without it the routine would be
            // started again on every physics step.
            if (disableCallEffectLaser) {
                startRoutine(laserAudioEffect());
                disableCallEffectLaser = false;
            }
        } else {
            // Also covers a laser that ran out while the finger stayed down: beam and sound end on
            // the next step.
            LaserShot(false);
            stopRoutine(laserAudioEffect());
        }
    } else if (activeLaser) {
        // With no finger down the beam goes off, but activeLaser stays set, so the next touch
        // brings it back.
        LaserShot(false);
        stopRoutine(laserAudioEffect());
    }
}

void Player_Script::useButtons() {
    ManagerGeneraly* m = manager();
    if (!m) return;
    bool playing = playerState == Player_State::IN_PLAY;

    TouchButtonMissili* missile = touchButtonMissile.get();
    // The Missile routine itself moves nextMissle forward, which spaces out the salvos while the
    // button is held.
    if (missile && missile->ShotMissile() && world().time().time() > nextMissle && m->missili > 0)
        startRoutine("Missile");

    TouchShieldPlayer* shieldButton = touchShieldPlayer.get();
    if (shieldButton && shieldButton->OnShield() && playing && m->shield > 0) {
        Player_Script* ship = singleton.get();
        // Without a ship, a shield object or a collider on it the press does nothing and costs
        // nothing.
        engine::Object* s = ship ? ship->shield.get() : nullptr;
        auto* c = s ? s->getComponent<engine::Collider>() : nullptr;
        // Only one shield runs at a time: pressing again while it runs spends nothing.
        if (c && !c->enabled()) {
            m->ResetShield();
            m->ShieldManager(0, 1);
        }
    }

    TouchMagnetePlayer* magnet = touchMagnetePlayer.get();
    if (magnet && magnet->ShotMagnete() && onOffMagnete && playing && m->magnete > 0) {
        m->effectMagnete = true;
        m->MagneteManager(0, 1);
        m->DisactiveEffectMagnete();
        // Cleared so that a button still held on the next step does not spend another magnet.
        onOffMagnete = false;
    }
}

void Player_Script::setBanking(float value) {
    static const engine::Name speedHorizontal("speedHorizontal");
    if (engine::render::Animator* a = animator_.get()) a->setParameter(speedHorizontal, value);
}

void Player_Script::play(std::size_t clip, float reduction) {
    engine::audio::SoundSource* s = audio_.get();
    // A missing source, an index past the list or an empty clip is passed over in silence, so a
    // ship may be set up with fewer sounds.
    if (!s || clip >= _audioEffects.size() || !_audioEffects[clip]) return;
    // The reduction is subtracted, not multiplied, so the floor matters: volume 0.2 less 0.5 plays
    // at 0 and not at -0.3.
    s->playOnce(_audioEffects[clip], std::max(AudioManager::soundVolume() - reduction, 0.0f));
}

// --- the guns ---

void Player_Script::ShotBullet() {
    // Under the bonus the wait is halved: a fireRate of 0.2 s becomes 0.1 s. It is set before the
    // tests below, so a call that finds no pool still uses up the wait.
    nextFire = world().time().time() + (powerOn() ? fireRate * 0.5f : fireRate);
    play(0, kShotReduction);
    PoolObject* pool = PoolObject::instance.get();
    if (!pool || activeLaser) return;
    // The three patterns are separate tests, not alternatives: if several flags are set, their
    // bullets add up at each gun. The offsets run along the world axes and do not turn with the
    // gun.
    for (const auto& gun : shotSpawn) {
        engine::Object* g = gun.get();
        if (!g) continue;
        engine::Vec3 p = g->transform().position();
        float r = g->transform().rotation();
        if (one) {
            place(pool->GetObject_Muzzle(), offset(p, 0, -0.04f), r);
            place(pool->GetObject_Bullet_Player(), offset(p, 0, -0.04f), r);
        }
        if (two) {
            place(pool->GetObject_Muzzle(), offset(p, 0, -0.04f), r);
            place(pool->GetObject_Bullet_Player(), offset(p, 0.03f, -0.05f), r);
            place(pool->GetObject_Bullet_Player(), offset(p, -0.03f, -0.05f), r);
        }
        if (three) {
            place(pool->GetObject_Muzzle(), offset(p, 0, -0.04f), r);
            place(pool->GetObject_Bullet_Player(), offset(p, 0, -0.04f), r);
            place(pool->GetObject_Bullet_Player(), offset(p, 0.06f, -0.05f), r);
            place(pool->GetObject_Bullet_Player(), offset(p, -0.06f, -0.05f), r);
        }
    }
}

void Player_Script::ShotSidekick() {
    PoolObject* pool = PoolObject::instance.get();
    if (!pool) return;
    for (const auto& gun : shotSidekick) {
        engine::Object* g = gun.get();
        if (!g) continue;
        engine::Vec3 p = g->transform().position();
        float r = g->transform().rotation();
        place(pool->GetObject_Muzzle(), offset(p, 0, -0.04f), r);
        // The bullet starts exactly at the gun point; just the flash is shifted down.
        place(pool->GetObject_Bullet_Sidekick(), p, r);
    }
}

void Player_Script::LaserShot(bool state) {
    if (engine::Object* l = laser.get()) l->setActive(state);
    // Switching the beam off frees the sound again, so the next burst starts it at once even if
    // the routine was stopped before its end.
    if (!state) disableCallEffectLaser = true;
}

engine::Routine Player_Script::Missile() {
    // Under the bonus the wait is a quarter: 2 s becomes 0.5 s. It counts from the start of the
    // salvo, not from its last rocket.
    nextMissle = world().time().time() + (powerOn() ? missleRate * 0.25f : missleRate);
    // The count was tested before the salvo: every launch point fires, and the count stops at 0.
    for (std::size_t i = 0; i < shotRocket.size(); ++i) {
        if (engine::Object* point = shotRocket[i].get(); point && rocket)
            world().instantiate(rocket, point->transform().position(), point->transform().rotation());
        play(2, kMissileReduction);
        // Looked up anew for each launch point, because the manager may have gone during the wait
        // before it.
        if (ManagerGeneraly* m = manager()) m->MissiliManager(0, 1);
        // Spreads the salvo out: with four launch points the last fires about 0.15 s after the
        // first.
        co_await engine::seconds(0.05f);
    }
    co_await engine::seconds(0.01f);
}

engine::Routine Player_Script::LaserAudioEffect() {
    play(1, kLaserReduction);
    // Waits for the length of the clip, or not at all when the list has no laser sound. Setting
    // the flag afterwards lets fire start the routine again, which repeats the sound for as long
    // as the laser is held.
    co_await engine::seconds(_audioEffects.size() > 1 ? _audioEffects[1].length() : 0.0f);
    disableCallEffectLaser = true;
}

}  // namespace game
