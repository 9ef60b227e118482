#pragma once
// The escort kinds 41 and 42: now and then a spinning burst, ten volleys from every muzzle point while the
// escort turns fast, so the bullets leave in a turning fan; kind 41 tints its bullets. Every cycle ends with
// the spinner off at its slow rate and the escort upright.

#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/enemies/EnemyTargetFollowing/EscortFollower.h"

namespace engine::render {
class Animator;
}

namespace game {

class RotateObject;

class BurstEscort : public EscortFollower {
public:
    static constexpr float kChance = 0.15f;
    static constexpr float kBurstSpin = 16;
    static constexpr float kRestSpin = 8;

    std::vector<engine::Ref<engine::Object>> spawnPointChild;  // may be empty: bursts of nothing
    engine::Ref<RotateObject> _rotateObject;
    engine::Ref<engine::render::Animator> anim;

    engine::Routine Shots();

protected:
    template <class T>
    static void describeBurst(engine::Describe<T>& d);

    virtual std::optional<engine::Color> bulletTint() const { return std::nullopt; }
    void createKind() override;
    void startShots() override { startRoutine("Shots"); }
};

class TargetFollowing_Enemy41 final : public EscortKind<TargetFollowing_Enemy41, BurstEscort> {
public:
    static void describe(engine::Describe<TargetFollowing_Enemy41>& d);

protected:
    std::optional<engine::Color> bulletTint() const override;
};

class TargetFollowing_Enemy42 final : public EscortKind<TargetFollowing_Enemy42, BurstEscort> {
public:
    static void describe(engine::Describe<TargetFollowing_Enemy42>& d);
};

}  // namespace game
