#pragma once
// The typed vertical drifters, `EnemyVertical` and `EnemyVerticalFormation`, one implementation: each draws
// once whether it dives (it may speed up its fall after a few seconds and fires its pattern every few
// seconds) or drifts toward the middle of the view low on the screen (with at most one burst in its life).
// What it fires is chosen by its text `typeEnemy` from a closed set per kind; any other text fires nothing.
// The formation kind has its own set of texts and rolls once more before it drifts. Its body gives it its
// fall; hits, death and the "Destructor" removal are the enemy component's.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/enemies/PooledShot.h"
#include "game/squadrons/EnemyVerticalFormation/VerticalDrift.h"

namespace engine {
template <class T>
class Describe;
namespace render {
class Animator;
}
}  // namespace engine

namespace game {

class VerticalDrifter : public engine::Component {
public:
    static constexpr float kRemovalBelow = 1;  // units below the view

    int canAttack = 0;                                     // percentage of every roll
    float speedAttack = 5;                                 // the dive's speed
    float timeAttack = 0;                                  // seconds left before the dive
    engine::Ref<engine::Object> pointSpawn;                // the single muzzle point
    std::vector<engine::Ref<engine::Object>> spawnPoints;  // the spread's muzzle points
    int numberBullet = 0;                                  // bullets of a pattern, or points of a spread
    int numBulMulti = 0;                                   // shots or volleys of the drift burst
    engine::Vec3 startPosition;
    int selectType = 0;  // 0 dive, 1 drift
    bool isAttack = false;
    bool isTack = false;
    bool isShotsMulti = false;
    std::string typeEnemy;

    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;

    engine::Routine Shots();
    engine::Routine ShotsMulti();

    // The patterns, by the texts that pick them; each kind answers only to its own.
    enum class Pattern { None, Enemy_5, Enemy_8, Enemy_9, Enemy_11, Enemy_15, Enemy_25, Enemy_36, Enemy_U };
    Pattern pattern() const;

protected:
    explicit VerticalDrifter(bool formation) : formation_(formation) {}
    template <class T>
    static void describeDrifter(engine::Describe<T>& d);
    std::string checkParts() const;

private:
    void dive();
    // `numberBullet` bullets (or one) at pointSpawn, all at once, looking as `look` says.
    void atPoint(EnemyBulletKind bullet, int count, const Placement& look);
    // One bullet at each of the first numberBullet spawnPoints.
    void spread(engine::Vec3 scale);
    void setBool(const char* parameter, bool on);

    bool formation_;
    engine::Ref<engine::render::Animator> anim;
    engine::Ref<engine::Body> _rb;
    VerticalDrift drift_;
};

class EnemyVertical final : public VerticalDrifter {
public:
    EnemyVertical() : VerticalDrifter(false) {}
    static void describe(engine::Describe<EnemyVertical>& d);
};

class EnemyVerticalFormation final : public VerticalDrifter {
public:
    EnemyVerticalFormation() : VerticalDrifter(true) {}
    static void describe(engine::Describe<EnemyVerticalFormation>& d);
};

}  // namespace game
