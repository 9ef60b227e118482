/*
 * Turns each collider's local shape into world space and validates the shapes given in data. A
 * placeInWorld call also stores the values it read, and shapeChanged later compares against them
 * to tell whether the shape must be placed again. Boxes and polygons share placePoints, which
 * writes into a point array common to many shapes; circles fill in only a center and radius.
 * Enabling registers the collider with the physics system, and both disabling and destruction
 * remove it.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/shapes.h"

namespace engine {
namespace {

std::string polygonProblem(const std::vector<Vec2>& pts) {
    const std::size_t n = pts.size();
    if (n < 3) return "a polygon needs at least three points";
    float firstTurn = 0, area2 = 0, turning = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n], c = pts[(i + 2) % n];
        Vec2 e1 = b - a, e2 = c - b;
        float k = cross(e1, e2);
        // A zero cross product means collinear or repeated points; these have no turning side and
        // are left out of the convexity test.
        if (k != 0) {
            if (firstTurn == 0) firstTurn = k;
            if ((k > 0) != (firstTurn > 0)) return "the points must make a convex polygon";
        }
        // Sums the signed exterior angles: a square gives 4 × 90° = 360°, a five-pointed star 5 ×
        // 144° = 720°, which the limit after the loop rejects.
        turning += std::atan2(k, dot(e1, e2));
        area2 += cross(a, b);
    }
    if (area2 == 0) return "the points must enclose an area";
    // A star whose corners all turn one way still winds round twice.
    if (std::fabs(turning) > 2 * kPi + 0.01f) return "the points must make a convex polygon";
    return {};
}

}  // namespace

Collider::~Collider() {
    if (system_) system_->remove(*this, true);
}

void Collider::onEnable() {
    PhysicsSystem::of(world()).add(*this);
}

void Collider::onDisable() {
    if (system_) system_->remove(*this, false);
}

bool Collider::placePoints(const Vec2* local, std::size_t n, WorldShape& out, std::vector<Vec2>& points) {
    const Transform& t = transform();
    const Vec2 p = t.position().xy();
    const Vec3 s = t.lossyScale();
    const float angle = t.rotation() * kDegToRad;
    const float c = std::cos(angle), sn = std::sin(angle);
    placedOffset_ = offset;
    // Reuses the old run only if the count matches and the run still lies inside the array, which
    // the caller may have emptied since. Otherwise a new run goes on the end and the old one is
    // left in place.
    if (out.count != n || out.first + n > points.size()) {
        out.first = static_cast<std::uint32_t>(points.size());
        out.count = static_cast<std::uint32_t>(n);
        points.resize(points.size() + n);
    }
    for (std::size_t i = 0; i < n; ++i) {
        // The offset is added before scaling, so it scales and turns with the object: point (1,
        // 0), offset (1, 0), scale (2, 1) and 90° give (4, 0), then (0, 4) from the object's
        // position.
        const Vec2 q{(local[i].x + offset.x) * s.x, (local[i].y + offset.y) * s.y};
        points[out.first + i] = {p.x + q.x * c - q.y * sn, p.y + q.x * sn + q.y * c};
    }
    // Needed after the transform, since a negative scale on one axis mirrors the points and
    // reverses their winding.
    physics::makeCounterClockwise(points.data() + out.first, out.count);
    return n >= 3;
}

void CircleCollider::describe(Describe<CircleCollider>& d) {
    d.field("radius", &CircleCollider::radius)
        .field("offset", &Collider::offset)
        .field("trigger", &Collider::trigger)
        .check([](const CircleCollider& c) -> std::string {
            return c.radius >= 0 ? "" : "radius must not be negative";
        });
}

bool CircleCollider::placeInWorld(WorldShape& out, std::vector<Vec2>&) {
    placedRadius_ = radius;
    placedOffset_ = offset;
    const Transform& t = object().transform();
    const bool root = t.parent() == nullptr;  // most bullets: skip walking the parent chain
    const Vec3 s = root ? t.localScale() : t.lossyScale();
    const Vec2 p = root ? t.localPosition().xy() : t.position().xy();
    out.center = offset == Vec2{} ? p : p + rotate({offset.x * s.x, offset.y * s.y}, t.rotation());
    // Absolute values keep a mirrored object's radius positive: radius 0.5 under scale (2, -3)
    // becomes 1.5.
    out.radius = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    out.count = 0;
    return radius >= 0;
}

void BoxCollider::describe(Describe<BoxCollider>& d) {
    d.field("size", &BoxCollider::size)
        .field("offset", &Collider::offset)
        .field("trigger", &Collider::trigger)
        .check([](const BoxCollider& b) -> std::string {
            return b.size.x >= 0 && b.size.y >= 0 ? "" : "size must not be negative";
        });
}

bool BoxCollider::placeInWorld(WorldShape& out, std::vector<Vec2>& points) {
    placedSize_ = size;
    const Vec2 h = size * 0.5f;
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    // Points are placed before the size is tested, so a rejected size is still recorded and does
    // not count as changed again until it is edited.
    return placePoints(corners, 4, out, points) && size.x >= 0 && size.y >= 0;
}

void PolygonCollider::describe(Describe<PolygonCollider>& d) {
    d.field("points", &PolygonCollider::points)
        .field("offset", &Collider::offset)
        .field("trigger", &Collider::trigger)
        .check([](const PolygonCollider& p) { return polygonProblem(p.points); });
}

bool PolygonCollider::placeInWorld(WorldShape& out, std::vector<Vec2>& worldPoints) {
    placedPoints_ = points;
    return placePoints(points.data(), points.size(), out, worldPoints);
}

}  // namespace engine
