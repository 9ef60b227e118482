/*
 * Answers overlap, containment and ray questions for circles and convex polygons, picking a
 * routine by the kind of each shape. The polygon tests rely on counter-clockwise points: the
 * inside then lies left of every edge, and outward() points away from it. Points must therefore
 * have gone through makeCounterClockwise, or be in that order already, before a view of them is
 * tested. Nothing is kept between calls.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {
namespace {

// Outward normal of the edge a→b of a counter-clockwise polygon (not normalised).
Vec2 outward(Vec2 a, Vec2 b) {
    // The edge (0,0)→(2,0) along the bottom gives (0,-2), down and out. The length is the edge's
    // own, which changes neither the signs nor the ratios the callers use.
    return {b.y - a.y, a.x - b.x};
}

float distanceSquaredToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 e = b - a, w = p - a;
    float ee = dot(e, e);
    // The nearest point's place along the segment, held between its ends; when a and b coincide,
    // ee is 0 and the distance is taken to a.
    float t = ee > 0 ? std::clamp(dot(w, e) / ee, 0.0f, 1.0f) : 0.0f;
    return (w - e * t).lengthSquared();
}

bool polygonContains(const Vec2* pts, std::uint32_t n, Vec2 p) {
    for (std::uint32_t i = 0; i < n; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n];
        // Negative means p lies to the right of this edge, so outside; 0 is on its line and
        // passes.
        if (cross(b - a, p - a) < 0) return false;
    }
    return true;
}

bool circleOverlapsPolygon(Vec2 c, float r, const Vec2* pts, std::uint32_t n) {
    // A circle wholly inside a large polygon may reach no edge, so its centre is tested first.
    if (polygonContains(pts, n, c)) return true;
    for (std::uint32_t i = 0; i < n; ++i)
        if (distanceSquaredToSegment(c, pts[i], pts[(i + 1) % n]) <= r * r) return true;
    return false;
}

// True when some edge of a has every point of b strictly on its outer side.
bool separatedByEdgeOf(const Vec2* a, std::uint32_t na, const Vec2* b, std::uint32_t nb) {
    for (std::uint32_t i = 0; i < na; ++i) {
        Vec2 p = a[i], n = outward(p, a[(i + 1) % na]);
        float nearest = std::numeric_limits<float>::infinity();
        for (std::uint32_t j = 0; j < nb; ++j)
            nearest = std::min(nearest, dot(n, b[j] - p));
        if (nearest > 0) return true;
    }
    return false;
}

std::optional<RayContact> rayCircle(Vec2 c, float r, Vec2 o, Vec2 d, float maxT) {
    Vec2 m = o - c;
    float cc = dot(m, m) - r * r;
    if (cc <= 0) return std::nullopt;  // starts inside
    float b = dot(m, d);
    if (b > 0) return std::nullopt;  // outside and heading away
    // With d of unit length, the hit solves t² + 2bt + cc = 0, and the smaller root is the entry.
    // From (-5,0) along (1,0) at a circle of radius 1 around the origin, b is -5, cc 24 and disc
    // 1, so t is 4.
    float disc = b * b - cc;
    if (disc < 0) return std::nullopt;
    float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxT) return std::nullopt;
    Vec2 n = (o + d * t - c).normalized();
    // The hit point can coincide with the centre when the radius is 0; the normal then faces back
    // along the ray.
    if (n == Vec2{}) n = -d;
    return RayContact{t, n};
}

// Clips the ray against each edge's half-plane; the last edge it enters through gives the normal.
std::optional<RayContact> rayPolygon(const Vec2* pts, std::uint32_t n, Vec2 o, Vec2 d, float maxT) {
    float tEnter = 0, tExit = maxT;
    std::uint32_t enterEdge = n;
    for (std::uint32_t i = 0; i < n; ++i) {
        Vec2 a = pts[i], normal = outward(a, pts[(i + 1) % n]);
        float num = dot(normal, a - o);
        float den = dot(normal, d);
        if (den == 0) {
            if (num < 0) return std::nullopt;  // parallel and outside this edge
            continue;
        }
        // For the square (0,0) to (2,2) and a ray from (-1,1) along (1,0), the left edge gives t =
        // 1 as entry and the right one t = 3 as exit, so the hit is at 1.
        float t = num / den;
        if (den < 0) {
            // An origin on this edge's line gives t = 0, which doesn't pass: standing on the
            // outline counts as inside.
            if (t > tEnter) {
                tEnter = t;
                enterEdge = i;
            }
        } else if (t < tExit) {
            tExit = t;
        }
        if (tEnter > tExit) return std::nullopt;
    }
    if (enterEdge == n) return std::nullopt;  // never entered: the origin is inside
    return RayContact{tEnter, outward(pts[enterEdge], pts[(enterEdge + 1) % n]).normalized()};
}

}  // namespace

Aabb boundsOf(const ShapeView& s) {
    if (s.isCircle())
        return {{s.center.x - s.radius, s.center.y - s.radius},
                {s.center.x + s.radius, s.center.y + s.radius}};
    Aabb box{s.points[0], s.points[0]};
    for (std::uint32_t i = 1; i < s.count; ++i) {
        box.min = {std::min(box.min.x, s.points[i].x), std::min(box.min.y, s.points[i].y)};
        box.max = {std::max(box.max.x, s.points[i].x), std::max(box.max.y, s.points[i].y)};
    }
    return box;
}

bool overlap(const ShapeView& a, const ShapeView& b) {
    if (a.isCircle() && b.isCircle()) {
        float r = a.radius + b.radius;
        return (a.center - b.center).lengthSquared() <= r * r;
    }
    if (a.isCircle()) return circleOverlapsPolygon(a.center, a.radius, b.points, b.count);
    if (b.isCircle()) return circleOverlapsPolygon(b.center, b.radius, a.points, a.count);
    // Convex polygons that are apart have a separating line along an edge of at least one of them,
    // perhaps not of the other, so the edges of both are tried.
    return !separatedByEdgeOf(a.points, a.count, b.points, b.count) &&
           !separatedByEdgeOf(b.points, b.count, a.points, a.count);
}

bool contains(const ShapeView& s, Vec2 p) {
    if (s.isCircle()) return (p - s.center).lengthSquared() <= s.radius * s.radius;
    return polygonContains(s.points, s.count, p);
}

std::optional<RayContact> castRay(const ShapeView& s, Vec2 origin, Vec2 direction, float maxDistance) {
    if (s.isCircle()) return rayCircle(s.center, s.radius, origin, direction, maxDistance);
    return rayPolygon(s.points, s.count, origin, direction, maxDistance);
}

void makeCounterClockwise(Vec2* points, std::uint32_t count) {
    float area2 = 0;
    for (std::uint32_t i = 0; i < count; ++i)
        area2 += cross(points[i], points[(i + 1) % count]);
    if (area2 < 0) std::reverse(points, points + count);
}

}  // namespace engine::physics
