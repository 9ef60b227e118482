/*
 * Converts between local and world poses by recursing up the parent chain. Only local values are
 * stored, so each world read walks to the root. At every level x and y are scaled, rotated, then
 * offset, while z is simply added up.
 */
#include "engine/core/transform.h"

#include "engine/core/object.h"

namespace engine {

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return localPosition_;
    Vec2 xy = p->transformPoint(localPosition_.xy());
    return {xy, p->position().z + localPosition_.z};
}

void Transform::setPosition(Vec3 world) {
    ++changes_;
    const Transform* p = parent();
    if (!p) {
        localPosition_ = world;
        return;
    }
    // Stores the z difference: world z 5 under a parent at z 2 becomes local 3.
    localPosition_ = Vec3(p->inverseTransformPoint(world.xy()), world.z - p->position().z);
}

float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float worldDegrees) {
    ++changes_;
    const Transform* p = parent();
    localRotation_ = p ? worldDegrees - p->rotation() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    Vec3 ps = p->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

void Transform::translate(Vec2 delta, Space space) {
    // The delta turns with the object but is not scaled, so its length stays in world units.
    Vec2 worldDelta = space == Space::Self ? engine::rotate(delta, rotation()) : delta;
    Vec3 p = position();
    setPosition(Vec3(p.xy() + worldDelta, p.z));
}

Vec2 Transform::transformPoint(Vec2 local) const {
    Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    Vec2 here = engine::rotate(scaled, localRotation_) + localPosition_.xy();
    const Transform* p = parent();
    return p ? p->transformPoint(here) : here;
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    const Transform* p = parent();
    // Undoes transformPoint in reverse: ancestors first, then this offset, rotation and scale.
    Vec2 inParent = p ? p->inverseTransformPoint(world) : world;
    Vec2 unrotated = engine::rotate(inParent - localPosition_.xy(), -localRotation_);
    // A zero scale flattens the axis, leaving nothing to invert, so 0 replaces an infinity or NaN.
    auto safeDiv = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y)};
}

}  // namespace engine
