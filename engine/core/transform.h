#pragma once
// An object's pose: local position, one rotation angle about the view axis and local scale, composed
// through the parent chain on demand.

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Object;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    Object& object() const { return *owner_; }
    // Defined with Object (object.h), which every user of a transform includes.
    inline Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        ++changes_;
    }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) {
        localRotation_ = degrees;
        ++changes_;
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        ++changes_;
    }

    Vec3 position() const;
    void setPosition(Vec3 world);
    void setPosition(Vec2 world) { setPosition(Vec3(world, position().z)); }
    float rotation() const;
    void setRotation(float worldDegrees);
    // The scale the object is drawn at: its own times every ancestor's.
    Vec3 lossyScale() const;

    Vec2 up() const { return upFromAngle(rotation()); }
    Vec2 right() const { return engine::rotate(Vec2{1, 0}, rotation()); }

    void translate(Vec2 delta, Space space = Space::World);
    void rotate(float degrees) {
        localRotation_ += degrees;
        ++changes_;
    }

    // Local point of this object to world, and back.
    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;

    // Grows with every write to this transform or an ancestor's (under the same parents), so a cached world
    // pose can tell it is still good without recomputing it.
    inline std::uint64_t poseVersion() const;

private:
    Object* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::uint32_t changes_ = 0;
};

}  // namespace engine
