#pragma once
// Colliders: a circle, a box turning with its object, or a convex polygon, each with a trigger flag and the
// component's own enabled flag. A collider moves with the nearest body on its object or an ancestor; without
// one it is static and follows its transform. Shape sizes may change at run time: the next physics step and
// the queries after it use the new size.
//
// Data names: "Circle" {radius, offset, trigger}, "Box" {size, offset, trigger}, "Polygon" {points, offset,
// trigger}. Sizes are in the object's local units; the object's scale applies (a circle takes the larger
// axis).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

template <class T>
class Describe;
class Body;
class PhysicsSystem;

class Collider : public Component {
public:
    bool trigger = false;
    Vec2 offset;  // from the object's origin, in local units

    Collider() = default;
    // A copy takes the design values, never the registration of the original.
    Collider(const Collider& o) : Component(o), trigger(o.trigger), offset(o.offset) {}
    ~Collider() override;

    bool isTrigger() const { return trigger; }
    // The body this collider moves with, or null for a static collider.
    Body* body() const { return body_; }
    Layer layer() const { return object().layer(); }
    Name tag() const { return object().tag(); }
    bool compareTag(std::string_view t) const { return object().compareTag(t); }
    template <class T>
    T* getComponent() const {
        return object().getComponent<T>();
    }

    void onEnable() final;
    void onDisable() final;

protected:
    friend class PhysicsSystem;
    // The shape in world space for the object's current pose: a circle sets center and radius (count 0); a
    // polygon appends its points, counter-clockwise, to `points` and notes where they are. False when the
    // shape cannot be placed (a negative size, fewer than three points).
    struct WorldShape {
        Vec2 center;
        float radius = 0;
        std::uint32_t first = 0, count = 0;
    };
    // A polygon whose point count is unchanged writes over its run in `points` (out names it from the last
    // placement); otherwise it appends a new one. Notes the shape's own values it read.
    virtual bool placeInWorld(WorldShape& out, std::vector<Vec2>& points) = 0;
    // Whether the shape's own values (size, offset, points) differ from those of the last placement.
    virtual bool shapeChanged() const = 0;
    // Places the local points, offset included, by the object's pose.
    bool placePoints(const Vec2* local, std::size_t n, WorldShape& out, std::vector<Vec2>& points);

    Vec2 placedOffset_;

private:
    PhysicsSystem* system_ = nullptr;
    std::uint32_t slot_ = UINT32_MAX;  // the system's record of this collider while registered
    Body* body_ = nullptr;
};

class CircleCollider : public Collider {
public:
    float radius = 0.5f;
    static void describe(Describe<CircleCollider>& d);

protected:
    bool placeInWorld(WorldShape& out, std::vector<Vec2>& points) override;
    bool shapeChanged() const override { return radius != placedRadius_ || offset != placedOffset_; }

private:
    float placedRadius_ = 0;
};

class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};
    static void describe(Describe<BoxCollider>& d);

protected:
    bool placeInWorld(WorldShape& out, std::vector<Vec2>& points) override;
    bool shapeChanged() const override { return size != placedSize_ || offset != placedOffset_; }

private:
    Vec2 placedSize_;
};

// Convex, at least three points, in either winding.
class PolygonCollider : public Collider {
public:
    std::vector<Vec2> points;

    PolygonCollider() = default;
    PolygonCollider(const PolygonCollider& o) : Collider(o), points(o.points) {}
    static void describe(Describe<PolygonCollider>& d);

protected:
    bool placeInWorld(WorldShape& out, std::vector<Vec2>& worldPoints) override;
    bool shapeChanged() const override { return points != placedPoints_ || offset != placedOffset_; }

private:
    std::vector<Vec2> placedPoints_;
};

}  // namespace engine
