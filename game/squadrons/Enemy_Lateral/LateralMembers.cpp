/*
 * Turns the shared lateral body into nine members through data. Each constructor hands its base a
 * LateralKind, and the timed ones a stream as well. Each describe function binds the names used by
 * that member's template to the shared fields and methods, and sets the load checks. Routines are
 * started by name, so the strings in the kinds and those registered here must agree.
 * registerLateralClasses then makes the members known under their class names.
 */
#include "game/squadrons/Enemy_Lateral/LateralMembers.h"

#include <string>

#include "engine/core/describe.h"
#include "engine/physics/body.h"
#include "engine/render/animator.h"
#include "game/enemies/AI/RotateObject.h"
#include "game/enemies/LineBasedLaser.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

namespace {

using R = LateralRotation;

// The base keeps a pointer to its kind, so these must live as long as any enemy, which namespace
// scope ensures. beginShots starts "BulletSpawn_28" by this text, and describeVolleys builds the
// same name from the suffix "_28".
constexpr LateralKind k28{R::FacesWhileAttacking,  "BulletSpawn_28", &kDownwardRoll,
                          "BulletSpawn_28_Second", &kAimedRoll,      true};
constexpr LateralKind k36{R::FacesWhileAttacking,  "BulletSpawn_36", &kDownwardRoll,
                          "BulletSpawn_36_Second", &kAimedRoll,      true};
constexpr LateralKind k43{R::FacesWhileAttacking,  "BulletSpawn_43", &kDownwardRoll,
                          "BulletSpawn_43_Second", &kAimedRoll,      true};
constexpr LateralKind k37{R::FacesWhileAttacking, "BulletSpawn_37", &kLongDownwardRoll};
// The three closing flags are needsAnimator, hasGunArray and hasSingleGun, so of these the kind
// asks for the single gun alone.
constexpr LateralKind k46_47{R::Upright, "BulletSpawn_46_47", &kGunRoll, nullptr, nullptr, false, false,
                             true};
constexpr LateralKind k48_49{R::Upright, "BulletSpawn", &kAnimatedGunsRoll, nullptr, nullptr, true, true};
constexpr LateralKind k50{R::LeftAlone, "BulletSpawn", &kGunsRoll, nullptr, nullptr, false, true};
// Shared by 41 and 42. Without a roll or second routine, the base beginShots would start nothing
// for them.
constexpr LateralKind kTimed{R::UprightUnlessShot, nullptr, nullptr, nullptr, nullptr, true};

// The timed members share one kind, so their constructors tell them apart by these values.
const StreamShots kStream41{50, 149, 0.05f, 0.1f, engine::Color{0.94f, 0.45f, 1, 1}, false};
const StreamShots kStream42{50, 80, 0.075f, 0.125f, std::nullopt, true};

}  // namespace

// Defined in this .cpp, so the describe functions that instantiate it belong here too. The suffix
// is added to the flight fields, as in "speed_28", while typePath has one name for all members.
template <class T>
void LateralEnemy::describeLateral(engine::Describe<T>& d, const std::string& suffix,
                                   const std::string& muzzles) {
    using L = LateralEnemy;
    d.field("pathPoints" + suffix, &L::pathPoints)
        .field("speed" + suffix, &L::speed)
        .field("pointsPathRange" + suffix, &L::pointsPathRange)
        .field("seekStrength" + suffix, &L::seekStrength)
        .field("typePath", &L::typePath);
    if (!muzzles.empty()) d.field(muzzles, &L::pointSpawn);
    // Copies the strings because callers pass temporaries that are gone once describing ends,
    // while the check runs on an enemy.
    d.check([suffix, muzzles](const T& e) -> std::string {
        // Any name that is not a built-in path flies this one, and the steering indexes it.
        if (e.pathPoints.empty()) return "pathPoints" + suffix + " needs at least one point";
        if (!e.object().template getComponent<engine::Body>())
            return "rb" + suffix + ": the enemy needs a Body on its object to steer";
        // Mirrors LateralEnemy::start, which fetches the Animator for these kinds alone.
        if (e.kind().needsAnimator && !e.object().template getComponent<engine::render::Animator>())
            return "anim" + suffix + ": the enemy needs an Animator for its attack bools";
        if (!muzzles.empty())
            if (auto p = squadron::checkObjects(e.pointSpawn, muzzles, true); !p.empty()) return p;
        if (e.kind().hasSingleGun && !e.gunSingle) return "gun" + suffix + " must name the gun child";
        if (e.kind().hasGunArray) return squadron::checkObjects(e.gun, "gun", false);
        return {};
    });
}

// Both routines are registered whatever secondType says, because its value comes from the template
// and can differ between enemies. With "_36" the names are BulletSpawn_36 and
// BulletSpawn_36_Second, as in k36.
template <class T>
void LateralEnemy::describeVolleys(engine::Describe<T>& d, const std::string& suffix) {
    using L = LateralEnemy;
    describeLateral(d, suffix, "pointSpawn" + suffix);
    d.field("shotChange", &L::shotChange).field("secondType", &L::secondType).field("parAnim", &L::parAnim);
    d.routine("BulletSpawn" + suffix, &L::BulletSpawn)
        .routine("BulletSpawn" + suffix + "_Second", &L::BulletSpawn_Second);
}

template <class T>
void TimedLateralEnemy::describeTimed(engine::Describe<T>& d) {
    // Timed members use the flight field names without a suffix, and call their muzzle points
    // pointSpawnBullet.
    describeLateral(d, "", "pointSpawnBullet");
    d.routine("Shots", &TimedLateralEnemy::Shots);
    d.check([](const T& e) -> std::string {
        if (!e.object().template getComponent<RotateObject>())
            return "_rotateObject: the enemy needs a RotateObject to spin while it shoots";
        return {};
    });
}

Enemy_28_Lateral::Enemy_28_Lateral() : LateralEnemy(k28) {}
void Enemy_28_Lateral::describe(engine::Describe<Enemy_28_Lateral>& d) {
    describeVolleys(d, "_28");
}

Enemy_36_Lateral::Enemy_36_Lateral() : LateralEnemy(k36) {}
void Enemy_36_Lateral::describe(engine::Describe<Enemy_36_Lateral>& d) {
    describeVolleys(d, "_36");
}

Enemy_43_Lateral::Enemy_43_Lateral() : LateralEnemy(k43) {}
void Enemy_43_Lateral::describe(engine::Describe<Enemy_43_Lateral>& d) {
    describeVolleys(d, "_43");
}

Enemy_37_Lateral::Enemy_37_Lateral() : LateralEnemy(k37) {}
void Enemy_37_Lateral::describe(engine::Describe<Enemy_37_Lateral>& d) {
    describeLateral(d, "_37", "pointSpawn_37");
    d.field("shotChange", &LateralEnemy::shotChange);
    // The same method serves all the rolled members; the registered name differs and must match
    // the one in k37. That kind has no second routine, so no secondType field is offered.
    d.routine("BulletSpawn_37", &LateralEnemy::BulletSpawn);
}

Enemy_46_47_Lateral::Enemy_46_47_Lateral() : LateralEnemy(k46_47) {}
void Enemy_46_47_Lateral::describe(engine::Describe<Enemy_46_47_Lateral>& d) {
    describeLateral(d, "_46_47", "");
    // The gun's field name is "gun" plus the suffix, which is also how the load check names it in
    // its message.
    d.field("shotChange", &LateralEnemy::shotChange).field("gun_46_47", &LateralEnemy::gunSingle);
    d.routine("BulletSpawn_46_47", &LateralEnemy::BulletSpawn);
}

template <class T>
void LateralEnemy::describeGuns(engine::Describe<T>& d) {
    describeLateral(d, "", "");
    d.field("shotChange", &LateralEnemy::shotChange).field("gun", &LateralEnemy::gun);
    d.routine("BulletSpawn", &LateralEnemy::BulletSpawn);
}

Enemy_48_49_Lateral::Enemy_48_49_Lateral() : LateralEnemy(k48_49) {}
void Enemy_48_49_Lateral::describe(engine::Describe<Enemy_48_49_Lateral>& d) {
    describeGuns(d);
}

Enemy_50_Lateral::Enemy_50_Lateral() : LateralEnemy(k50) {}
void Enemy_50_Lateral::describe(engine::Describe<Enemy_50_Lateral>& d) {
    describeGuns(d);
}

Enemy_41_Lateral::Enemy_41_Lateral() : TimedLateralEnemy(kTimed, kStream41) {}
void Enemy_41_Lateral::describe(engine::Describe<Enemy_41_Lateral>& d) {
    describeTimed(d);
}

Enemy_42_Lateral::Enemy_42_Lateral() : TimedLateralEnemy(kTimed, kStream42) {}
void Enemy_42_Lateral::describe(engine::Describe<Enemy_42_Lateral>& d) {
    describeTimed(d);
    d.field("laser", &TimedLateralEnemy::laser).field("effectLaser", &TimedLateralEnemy::effectLaser);
    d.routine("LaserActive", &TimedLateralEnemy::LaserActive);
    d.check([](const Enemy_42_Lateral& e) -> std::string {
        // The handle is tested first, so the component lookup is skipped when no laser is set.
        if (!e.laser || !e.laser->template getComponent<Quorvex::LineBasedLaser>())
            return "laser must name the laser child, a LineBasedLaser beam";
        return squadron::checkObjects(e.effectLaser, "effectLaser", true);
    });
}

// A new member needs a line here besides its kind, constructor and describe function.
void registerLateralClasses() {
    using engine::registerClass;
    registerClass<Enemy_28_Lateral>("Enemy_28_Lateral");
    registerClass<Enemy_36_Lateral>("Enemy_36_Lateral");
    registerClass<Enemy_43_Lateral>("Enemy_43_Lateral");
    registerClass<Enemy_37_Lateral>("Enemy_37_Lateral");
    registerClass<Enemy_41_Lateral>("Enemy_41_Lateral");
    registerClass<Enemy_42_Lateral>("Enemy_42_Lateral");
    registerClass<Enemy_46_47_Lateral>("Enemy_46_47_Lateral");
    registerClass<Enemy_48_49_Lateral>("Enemy_48_49_Lateral");
    registerClass<Enemy_50_Lateral>("Enemy_50_Lateral");
}

}  // namespace game
