#pragma once
// The roll routines of the lateral enemies, as data. Every run: the members with a gun array choose one
// gun; wait 2 to 4 s; roll (the ship can be attacked and `shotChange` % succeeds); on success the
// member's attack steps, on failure its idle wait; then its closing steps, and a fresh run.

#include <cstdint>
#include <span>

#include "engine/core/math.h"

namespace game {

// One volley from every muzzle point: downward (a red flash and a Mini_Boss_1 bullet turned as the point,
// starting at (0, −1)) or aimed (a BossBullet_1 sent at the ship, no flash).
struct Volley {
    bool aimed = false;
    engine::Vec3 flashScale;
    engine::Vec3 bulletScale;
};

struct RollStep {
    enum class Op : std::uint8_t {
        Attack,     // the attack flag on or off (the enemy faces the ship while it is on)
        Wait,       // `seconds`
        WaitWhole,  // a whole number of seconds from `low` to `high`
        Animation,  // the bool `param` (none: the template's parAnim) on or off
        Volleys,    // `count` volleys, each with `seconds` before and `after` after it
        Gun,        // the run's gun on or off
    };
    Op op;
    float seconds = 0;
    float after = 0;
    int low = 0, high = 0, count = 0;
    bool on = false;
    const char* param = nullptr;
    const Volley* volley = nullptr;

    static constexpr RollStep attack(bool on) { return {.op = Op::Attack, .on = on}; }
    static constexpr RollStep wait(float s) { return {.op = Op::Wait, .seconds = s}; }
    static constexpr RollStep waitWhole(int low, int high) {
        return {.op = Op::WaitWhole, .low = low, .high = high};
    }
    static constexpr RollStep animation(const char* param, bool on) {
        return {.op = Op::Animation, .on = on, .param = param};
    }
    static constexpr RollStep volleys(int count, float before, float after, const Volley& v) {
        return {.op = Op::Volleys, .seconds = before, .after = after, .count = count, .volley = &v};
    }
    static constexpr RollStep gun(bool on) { return {.op = Op::Gun, .on = on}; }
};

struct RollRoutine {
    bool picksGun;  // from the gun array, before the wait
    std::span<const RollStep> attack;
    float idle;
    std::span<const RollStep> closing;  // no waits here
};

// BulletSpawn_28 / _36 / _43: five downward volleys.
extern const RollRoutine kDownwardRoll;
// BulletSpawn_28_Second / _36_Second / _43_Second: eight aimed volleys.
extern const RollRoutine kAimedRoll;
// BulletSpawn_37: fifteen downward volleys with larger flashes and bullets.
extern const RollRoutine kLongDownwardRoll;
// BulletSpawn_46_47: the gun child on for 2 s.
extern const RollRoutine kGunRoll;
// BulletSpawn of Enemy_48_49_Lateral: one of the guns on for 3 to 5 s, with "canShot".
extern const RollRoutine kAnimatedGunsRoll;
// BulletSpawn of Enemy_50_Lateral: the same without the animation.
extern const RollRoutine kGunsRoll;

}  // namespace game
