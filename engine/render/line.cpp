/*
 * Holds a line's points and derives from them the strip to draw and its bounds. Both leave
 * world-space points as they are and pass the others through the object's transform at the time of
 * the call, so nothing is cached when the object moves. The z of a point is stored but plays no
 * part in either result.
 */
#include "engine/render/line.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/drawable_describe.h"

namespace engine::render {

void Line::setPointCount(int count) {
    // A negative count empties the line instead of turning into a huge unsigned size.
    points.resize(static_cast<std::size_t>(std::max(0, count)));
}

void Line::setPoint(int index, Vec3 p) {
    if (index < 0 || index >= pointCount()) {
        log::error("Line on \"" + object().path() + "\": no point " + std::to_string(index) + " of " +
                   std::to_string(pointCount()));
        return;
    }
    points[static_cast<std::size_t>(index)] = p;
}

Vec3 Line::point(int index) const {
    if (index < 0 || index >= pointCount()) return {};
    return points[static_cast<std::size_t>(index)];
}

void Line::worldPoints(std::vector<Vec2>& out) const {
    out.clear();
    for (const Vec3& p : points)
        out.push_back(useWorldSpace ? p.xy() : transform().transformPoint(p.xy()));
}

void Line::strip(Strip& out) const {
    out.clear();
    float total = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vec2 w = useWorldSpace ? points[i].xy() : transform().transformPoint(points[i].xy());
        if (i > 0) total += distance(out.back().position, w);
        out.push_back({w, total, color});  // the length so far, until the widths are known
    }
    // Points (0, 0), (3, 0), (3, 1) hold lengths 0, 3, 4 here; widths 0.2 to 0.4 then give 0.2,
    // 0.35, 0.4. A line of no length keeps startWidth throughout.
    for (StripPoint& p : out)
        p.width = lerp(startWidth, endWidth, total > 0 ? p.width / total : 0.0f);
}

Bounds Line::bounds() const {
    float z = transform().position().z;
    // Without this return the untouched limits below would give an inside-out box.
    if (points.empty()) return {transform().position(), {}};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec3& p : points) {
        Vec2 w = useWorldSpace ? p.xy() : transform().transformPoint(p.xy());
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    float pad = std::max(startWidth, endWidth) / 2;
    return {{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, z}, {(hi.x - lo.x) / 2 + pad, (hi.y - lo.y) / 2 + pad, 0}};
}

void Line::describe(Describe<Line>& d) {
    describeDrawable(d);
    d.field("points", &Line::points)
        .field("useWorldSpace", &Line::useWorldSpace)
        .field("startWidth", &Line::startWidth)
        .field("endWidth", &Line::endWidth)
        .field("color", &Line::color);
}

}  // namespace engine::render
