#pragma once
// What the squadron enemies share: finding the ship and telling whether it can be attacked, the chance roll
// of an attack, turning to face the ship, putting out pooled muzzle flashes and bullets (straight or aimed),
// and the removal of an enemy that has fallen out of the bottom of the view.
//
// Typical use in a shot routine:
//
//     if (squadron::attackRoll(player.get(), shotChange)) {
//         for (const auto& point : pointSpawn) {
//             if (!point) continue;
//             squadron::muzzleFlash(*point, {1.2f, 1.2f, 1.2f});
//             Placement at = Placement::at(*point);
//             at.scale = engine::Vec3{0.6f, 0.6f, 0.6f};
//             squadron::fireAlong(&PoolObjectBulletEnemy::GetObject_Enemy_Bullet_Mini_Boss_1, at,
//                                 point->transform().up());
//         }
//     }

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/enemies/PooledShot.h"

namespace engine {
class Component;
class Transform;
class World;
}  // namespace engine

namespace game::squadron {

// ---- The ship

// The first active object tagged "Player", or null. Enemies look it up again every frame: the ship goes
// while it respawns, and a switched-off ship is not found.
engine::Object* findShip(engine::World& w);

// The ship can be attacked: it is there and its 2D collider (the first on its object) is enabled. The
// mission core switches that collider off while the ship is destroyed or reappearing.
bool canAttack(const engine::Object* ship);

// ---- Chance rolls

// A uniform draw in [0, 1] below percent / 100: 0 never succeeds, 100 always but for a draw of exactly 1.
bool roll(float percent);

// The attack gate most shooters use: the ship can be attacked and the roll succeeds. Without a ship no
// number is drawn, so the random sequence of the run does not depend on rolls that cannot succeed.
bool attackRoll(const engine::Object* ship, float percent);

// ---- Facing the ship

// The rotation, degrees about the view axis, that turns an enemy's down axis along `toward`:
// atan2(dy, dx) × 57.29578 + 90 of the normalised vector (z counts in its length). The ship straight
// below gives 0, level to the right 90, level to the left 270; a zero vector gives 90. The result lies in
// [−90, 270]; the transform keeps it as given.
float facingAngle(engine::Vec3 toward);

// Turns the transform so that its down axis points at the target's position.
void faceToward(engine::Transform& t, const engine::Object& target);

// ---- Pooled shots (see PooledShot.h for Placement: position, rotation, scale, colour, body velocity)

// The red enemy muzzle flash of PoolObject, upright at the point, scaled. Null without a pool.
engine::Object* muzzleFlash(const engine::Object& point, engine::Vec3 scale);

// A bullet of the kind, put out as placed and sent along `direction` (a muzzle's up axis, so it leaves the
// way the muzzle points). Null without a pool.
engine::Object* fireAlong(EnemyBulletKind kind, const Placement& at, engine::Vec2 direction);

// A bullet of the kind, put out as placed and aimed from where it stands at `target`, as it is now; later
// shots aim anew. Null without a pool.
engine::Object* fireAt(EnemyBulletKind kind, const Placement& at, engine::Vec2 target);

// ---- Leaving the view

// How long an enemy that has fallen below the view lingers before it goes.
inline constexpr float kRemovalDelay = 0.5f;

// Call every frame: once the object's y is more than `margin` units below the bottom edge of the main
// camera's view (read now), asks for its removal kRemovalDelay seconds later. Asked again on every such
// frame; the first request stands. A pooled object goes back to its pool, any other is destroyed.
void removeBelowView(engine::Component& self, float margin);

// ---- Load checks, for a describe's check(): empty when sound, else what is wrong, naming the field

// A list of objects a routine loops over or indexes (muzzle points, gun children): every entry set, and at
// least one unless `mayBeEmpty`.
std::string checkObjects(const std::vector<engine::Ref<engine::Object>>& list, std::string_view field,
                         bool mayBeEmpty);

}  // namespace game::squadron
