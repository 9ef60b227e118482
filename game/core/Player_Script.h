#pragma once
// The player's ship: flight states, steering, guns, laser, missiles, shield and magnet; what touching pickups
// and enemies does to it, and its death. The mission manager sets its weapon mode and flight state; enemies
// aim at it through `singleton`.

#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"  // before queries.h, whose hit record needs the whole collider
#include "engine/physics/queries.h"
#include "engine/render/animator.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class Touch;
class TouchButtonMissili;
class TouchMagnetePlayer;
class TouchShieldPlayer;

class Player_Script : public engine::Component {
public:
    enum class Player_State { IN_SCENE = 0, IN_PLAY = 1, OUT_SCENE = 2, END_MISSION = 3, IS_IDLE = 4 };

    // Flight: fly-in speed and where it ends, the band the ship steers in, the fly-out's end and centring.
    static constexpr float kFlyInSpeed = 6;
    static constexpr float kFlyInEnd = 2.5f;    // above the bottom edge
    static constexpr float kBandBottom = 1.5f;  // above the bottom edge
    static constexpr float kBandTop = 12;       // above the bottom edge
    static constexpr float kFlyOutEnd = 3;      // above the top edge
    static constexpr float kCentringSpeed = 3.5f;
    static constexpr float kMaxSpeed = 6;
    static constexpr float kDragPixelsPerSpeed = 5;
    static constexpr float kAccelerationStart = -4;
    static constexpr float kAccelerationStep = 0.5f;  // a frame
    static constexpr float kAccelerationMax = 12;
    // How far below the effects slider each sound plays.
    static constexpr float kShotReduction = 0.25f, kLaserReduction = 0.05f, kMissileReduction = 0.15f;
    // What hits take from its health: more than the full bar always kills.
    static constexpr float kDeadlyHit = 100.5f;
    static constexpr float kBodyHit = 25;  // an enemy or snake touching it
    static constexpr float kTileHitPerStep = 10;
    static constexpr float kEnemyShieldHitPerStep = 100;
    static constexpr float kLaserHitPerFrame = 2.5f;
    static constexpr float kLaserHitScale = 1.5f;

    static inline engine::Ref<Player_Script> singleton;

    std::vector<engine::Ref<engine::Object>> shotSpawn;     // gun points of the main bullets
    std::vector<engine::Ref<engine::Object>> shotRocket;    // missile launch points
    std::vector<engine::Ref<engine::Object>> shotSidekick;  // sidekick gun points (none on ships 0..2)
    engine::TemplateRef Explosion;                          // made where the ship dies
    engine::TemplateRef shot;                               // set by WeaponSwitcher; the guns use the pool
    engine::TemplateRef rocket;                             // the missile
    float speed = 1, speedMultipler = 1;                    // steering gain

    engine::Ref<Touch> touch;
    engine::Ref<TouchButtonMissili> touchButtonMissile;
    engine::Ref<TouchMagnetePlayer> touchMagnetePlayer;
    engine::Ref<TouchShieldPlayer> touchShieldPlayer;

    float fireRate = 0.2f, missleRate = 2;  // seconds between volleys and between salvos

    engine::Ref<engine::Object> shield;  // a child with a collider; shown while the shield runs
    float shieldValue = 0;               // flat reduction of every hit
    engine::Ref<engine::Object> laser;   // the beam; its object name selects the laser's damage

    // Weapon mode: exactly one is set.
    bool activeLaser = false;
    bool one = true;
    bool two = false;
    bool three = false;

    bool onOffMagnete = true;  // the magnet may be started
    bool triggerSwitch = true;
    bool lifePlus = true;
    Player_State playerState = Player_State::IN_SCENE;
    float acceleration = kAccelerationStart;  // fly-out factor

    std::vector<engine::audio::Clip> _audioEffects;  // 0 shot, 1 laser, 2 missile

    static void describe(engine::Describe<Player_Script>& d);
    void onCreate() override;
    void onEnable() override;
    void start() override;
    void frameStep(float dt) override;
    void physicsStep(float step) override;
    // Pickups and one-time hits.
    void onTriggerEnter(engine::Collider& other) override;
    // Hits that last while the ship stays inside.
    void onTriggerStay(engine::Collider& other) override;
    // One frame of an enemy laser on the ship.
    void LifeDecreasePlayer(const engine::RayHit& hitEvent);

    // Sets exactly one weapon mode.
    void setWeapon(bool laserOn, bool single, bool dual, bool triple) {
        activeLaser = laserOn;
        one = single;
        two = dual;
        three = triple;
    }

    void ShotBullet();
    void ShotSidekick();
    void LaserShot(bool state);
    engine::Routine Missile();
    engine::Routine LaserAudioEffect();

    double nextFireTime() const { return nextFire; }
    double nextMissileTime() const { return nextMissle; }

private:
    bool shieldUp() const;
    // Takes the hit, less shieldValue when the hit is marked so (never below 0: a hit never heals), then the
    // death check.
    void hurt(float amount, bool lessShieldValue = true);
    // At 0 health: one ship less and the respawn, or with the last ship the extra-life offer or game over.
    // One death per life, however many hits land together.
    void deathCheck();
    void explode();
    void flyIn(float dt);
    void flyOut(float dt, bool afterBoss);
    void steer(float step);
    void fire();
    void useButtons();
    void setBanking(float value);
    void play(std::size_t clip, float reduction);
    // The world's bottom, top, left and right edges and the world x of a viewport x.
    struct Edges {
        float bottom, top, left, right;
        float xAt(float viewportX) const { return left + (right - left) * viewportX; }
    };
    Edges edges() const;

    double nextFire = 0;
    double nextMissle = 0;
    float limiteX = 0.45f;
    float speedOut = 2;
    bool onAcc = false;
    bool disableCallEffectLaser = true;
    engine::Ref<Touch> _touch;
    engine::Ref<engine::render::Animator> animator_;
    engine::Ref<engine::Body> body_;
    engine::Ref<engine::audio::SoundSource> audio_;
};

}  // namespace game
