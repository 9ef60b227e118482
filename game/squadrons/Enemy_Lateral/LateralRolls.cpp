/*
 * Spells out the attack routines as constant step tables, which LateralEnemy::roll plays from
 * front to back. Volleys come first, step lists point to them, and the routines at the end view
 * the lists. Since steps and routines hold only pointers and spans, what they refer to must have
 * static lifetime.
 */
#include "game/squadrons/Enemy_Lateral/LateralRolls.h"

namespace game {

namespace {

using S = RollStep;

constexpr Volley kDownward{false, {1.2f, 1.2f, 1.2f}, {0.6f, 0.6f, 0.6f}};
constexpr Volley kDownward37{false, {1.4f, 1.4f, 1}, {0.8f, 0.8f, 1}};
constexpr Volley kAimed{true, {}, {}};

constexpr S kDownwardAttack[] = {S::attack(true),
                                 S::wait(0.5f),
                                 S::animation(nullptr, true),
                                 S::wait(0.25f),
                                 S::volleys(5, 0.15f, 0, kDownward),
                                 S::wait(0.5f)};
// Played after a failed roll too, when neither the flag nor the animation was switched on by this
// run.
constexpr S kDownwardClosing[] = {S::attack(false), S::animation(nullptr, false)};

constexpr S kAimedAttack[] = {S::attack(true), S::wait(0.5f), S::volleys(8, 0, 0.3f, kAimed), S::wait(0.2f)};
constexpr S kAttackOff[] = {S::attack(false)};

constexpr S kLongDownwardAttack[] = {S::attack(true), S::wait(0.5f), S::wait(0.25f),
                                     S::volleys(15, 0.15f, 0, kDownward37), S::wait(0.5f)};

// The gun routines have no closing steps, so the list itself must switch off what it switched on.
constexpr S kGunAttack[] = {S::wait(0.25f), S::gun(true), S::wait(2), S::gun(false), S::wait(0.5f)};

constexpr S kAnimatedGunsAttack[] = {S::animation("canShot", true),
                                     S::wait(0.25f),
                                     S::gun(true),
                                     S::waitWhole(3, 5),
                                     S::gun(false),
                                     S::wait(0.25f),
                                     S::animation("canShot", false),
                                     S::wait(0.5f)};
constexpr S kGunsAttack[] = {S::wait(0.25f), S::gun(true),   S::waitWhole(3, 5),
                             S::gun(false),  S::wait(0.25f), S::wait(0.5f)};

}  // namespace

// A const at namespace scope is normally local to its file; the extern declarations in the
// included header make these visible elsewhere.
const RollRoutine kDownwardRoll{false, kDownwardAttack, 0.5f, kDownwardClosing};
const RollRoutine kAimedRoll{false, kAimedAttack, 0.2f, kAttackOff};
const RollRoutine kLongDownwardRoll{false, kLongDownwardAttack, 0.5f, kAttackOff};
const RollRoutine kGunRoll{false, kGunAttack, 0.5f, {}};
const RollRoutine kAnimatedGunsRoll{true, kAnimatedGunsAttack, 0.5f, {}};
const RollRoutine kGunsRoll{true, kGunsAttack, 0.5f, {}};

}  // namespace game
