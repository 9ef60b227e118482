/*
 * Turns muzzle objects into pooled bullets for the escorts' shot routines, either one bullet or a
 * bullet with an optional flash per muzzle. A Placement settles where and how a bullet appears,
 * while its flight direction is read separately from the muzzle's up axis.
 */
#include "game/enemies/EnemyTargetFollowing/EscortShots.h"

#include "game/core/PoolObjectBulletEnemy.h"

namespace game {

void fireSingleShot(const engine::Object* muzzle) {
    if (!muzzle) return;
    if (auto* b = putOut(&PoolObjectBulletEnemy::GetObject_Enemy_BulletEnemyCircleBiColor_Red,
                         Placement::unturnedAt(*muzzle)))
        sendAlong(*b, muzzle->transform().up());
}

void fireVolley(const std::vector<engine::Ref<engine::Object>>& points, const VolleyShape& shape) {
    for (const auto& point : points) {
        // An unset point costs only its own shot; the rest of the volley still goes out.
        if (!point) continue;
        if (shape.flash) {
            Placement flash = Placement::unturnedAt(*point);
            flash.scale = shape.flashScale;
            flash.color = shape.flashColor;
            flash.sortingLayer = shape.flashLayer;
            flash.order = shape.flashOrder;
            putOut(shape.flash, flash);
        }
        Placement at = Placement::at(*point);
        at.scale = shape.bulletScale;
        at.color = shape.bulletColor;
        at.order = shape.bulletOrder;
        if (engine::Object* b = putOut(shape.bullet, at)) sendAlong(*b, point->transform().up());
    }
}

}  // namespace game
