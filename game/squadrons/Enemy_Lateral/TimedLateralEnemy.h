#pragma once
// The two lateral members that attack on a countdown instead of a roll: they steer in the physics step,
// and when the countdown runs out they spin and fire a long stream of bullets (`Shots`) or, member 42 at
// even odds, sweep with a laser (`LaserActive`). While an attack has them (`shot`) the spinner turns the
// whole enemy, muzzle points included; otherwise they are held upright. One attack runs at a time: the
// countdown starts again only at the end of a run.

#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/squadrons/Enemy_Lateral/LateralEnemy.h"

namespace game {

// How a member's stream runs: its number of volleys and the interval between them are drawn from these.
struct StreamShots {
    int volleysLow, volleysHigh;
    float intervalLow, intervalHigh;
    std::optional<engine::Color> tint;  // of the bullets' sprites
    bool laserAtEvenOdds;               // the countdown starts LaserActive half the time
};

class TimedLateralEnemy : public LateralEnemy {
public:
    static constexpr float kRestSpin = 8;

    engine::Ref<engine::Object> laser;                     // member 42's laser child
    std::vector<engine::Ref<engine::Object>> effectLaser;  // shown while the laser is on

    engine::Ref<RotateObject> _rotateObject;
    float timeForShot = 0;    // seconds until the next attack may begin
    bool isCanShots = false;  // an attack may begin
    bool shot = false;        // an attack has the enemy; the spinner turns it

    void frameStep(float dt) override;
    void physicsStep(float step) override;

    engine::Routine Shots();
    engine::Routine LaserActive();

protected:
    TimedLateralEnemy(const LateralKind& kind, const StreamShots& stream)
        : LateralEnemy(kind), stream_(&stream) {}

    template <class T>
    static void describeTimed(engine::Describe<T>& d);

    void createSwitches() override;
    void startSwitches() override;
    void beginShots() override {}  // the countdown begins them

private:
    void streamVolley();
    void spin(bool on);
    void showLaserEffects(bool on);
    void countDownToAttack(float dt);

    const StreamShots* stream_;
};

}  // namespace game
