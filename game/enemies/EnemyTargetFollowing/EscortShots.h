#pragma once
// The shots the escort kinds share: one bullet from a muzzle, and the volley of the kinds that fire from
// every muzzle point at once, whose flash and bullet differ by kind.

#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sorting.h"
#include "game/enemies/PooledShot.h"

namespace game {

// One bullet of the single shot, upright at the muzzle and sent the way the muzzle faces.
void fireSingleShot(const engine::Object* muzzle);

// What a volley kind puts out at each muzzle point.
struct VolleyShape {
    float chance;
    PooledKind flash;  // none: no flash
    engine::Vec3 flashScale;
    std::optional<engine::Color> flashColor;
    std::optional<engine::render::SortingLayer> flashLayer;
    std::optional<std::int32_t> flashOrder;
    EnemyBulletKind bullet;
    engine::Vec3 bulletScale;
    std::optional<engine::Color> bulletColor;
    std::optional<std::int32_t> bulletOrder;
};

// A flash (upright) and a bullet (turned as the point) at every point, in order.
void fireVolley(const std::vector<engine::Ref<engine::Object>>& points, const VolleyShape& shape);

}  // namespace game
