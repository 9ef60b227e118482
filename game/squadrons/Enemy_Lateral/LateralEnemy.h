#pragma once
// The lateral enemies: placed by their wave pack at a side anchor, they fly one path of waypoints for the
// rest of their life, steering smoothly from point to point, and attack by their own shot routines. The
// nine members share this one body; they differ only in values (where the steering step runs, how they
// hold their rotation, what they switch off, which routines they run) and in the names their templates
// give the fields (LateralMembers.h).
//
// The steering step, toward T = path[currentPointIndex] from the position P with the body's velocity v:
// d = normalise(T − P); s = normalise(d × speed − v); h = normalise(v + s × seekStrength); the body's
// velocity becomes h × speed × dt, which the next step reads back as v, so it carries the heading from
// step to step while barely moving the body; the visible move is P going straight toward (T, 0) by at
// most speed × dt. Strictly inside `pointsPathRange` of T the enemy takes the path's cruise speed and the
// next point, in order or at random.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/squadrons/Enemy_Lateral/LateralRolls.h"

namespace engine {
class Body;
template <class T>
class Describe;
namespace render {
class Animator;
}
}  // namespace engine

namespace game {

class RotateObject;

enum class LateralRotation : std::uint8_t {
    FacesWhileAttacking,  // upright, turned to the ship while the attack flag is set
    Upright,
    LeftAlone,
    UprightUnlessShot,  // the spinner has it while `shot` is set
};

// The values that make a member what it is.
struct LateralKind {
    LateralRotation rotation;
    const char* rollName = nullptr;  // the roll routine's name; none for the timer members
    const RollRoutine* roll = nullptr;
    const char* secondName = nullptr;  // with `secondType`
    const RollRoutine* second = nullptr;
    bool needsAnimator = false;
    bool hasGunArray = false;
    bool hasSingleGun = false;
};

class LateralEnemy : public engine::Component {
public:
    // Design values; each member's template names them its own way.
    std::vector<engine::Vec2> pathPoints;  // the fallback path
    float speed = 1;                       // replaced by speedCurrent at each point reached
    float pointsPathRange = 0.1f;          // arrival needs a distance strictly below it
    float seekStrength = 1;
    int shotChange = 0;                                   // percent
    std::vector<engine::Ref<engine::Object>> pointSpawn;  // muzzle points
    bool secondType = false;                              // the aimed routine instead of the downward one
    std::string typePath;                                 // written by the wave pack before the first frame
    std::string parAnim;                                  // the bool switched on during an attack
    engine::Ref<engine::Object> gunSingle;                // gun_46_47
    std::vector<engine::Ref<engine::Object>> gun;

    // Run-time state, read and written by the shot routines.
    int currentPointIndex = 0;
    engine::Ref<engine::Body> rb;
    engine::Ref<engine::render::Animator> anim;
    engine::Ref<engine::Object> player;  // the ship, looked up every frame
    float speedCurrent = 0;
    bool isPath = false;
    bool canAttak = false;
    bool otherPath = false;  // true: points in order, wrapping; false: drawn at random

    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;

    // The path in use; five points at the origin until the enemy starts.
    std::span<const engine::Vec2> path() const { return path_; }
    const LateralKind& kind() const { return *kind_; }

    engine::Routine BulletSpawn();
    engine::Routine BulletSpawn_Second();

protected:
    explicit LateralEnemy(const LateralKind& kind) : kind_(&kind) {}

    // The flight's fields and the load checks of a member whose field names end in `suffix` ("_36"; empty
    // for the members whose names have none); `muzzles` names its muzzle points, if it has any.
    template <class T>
    static void describeLateral(engine::Describe<T>& d, const std::string& suffix,
                                const std::string& muzzles);
    // The members that fire volleys from muzzle points (28, 36, 43): the downward routine, or the aimed one.
    template <class T>
    static void describeVolleys(engine::Describe<T>& d, const std::string& suffix);
    // The members that switch one of their gun children on (48_49, 50).
    template <class T>
    static void describeGuns(engine::Describe<T>& d);

    // What a member switches off at creation and at start, beyond what every member does.
    virtual void createSwitches() {}
    virtual void startSwitches() {}
    virtual void beginShots();

    void lookUpShip();
    void steer(float dt);
    void holdRotation();

private:
    engine::Routine roll(const char* name, const RollRoutine& r);
    void setAnimation(const char* param, bool on);
    void downwardVolley(const Volley& v);
    void aimedVolley();

    const LateralKind* kind_;
    std::span<const engine::Vec2> path_;
    engine::Name parAnimName_;
};

}  // namespace game
