/*
 * Records where an object has been and turns that into a fading strip. Each advance() sets the
 * current time, drops aged points from the front and may append the object's position at the back.
 * strip() measures ages against that stored time, so it shows the state of the latest advance().
 */
#include "engine/render/trail.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/drawable_describe.h"

namespace engine::render {

void Trail::onEnable() {
    clear();
    *now_ = world().time().time();
    Drawable::onEnable();
}

void Trail::advance(double now) {
    *now_ = now;
    std::vector<Point>& pts = *points_;
    // Points are in time order, so the expired ones form a run at the front. One exactly `time`
    // old stays.
    auto expired = std::find_if(pts.begin(), pts.end(), [&](const Point& p) { return now - p.time <= time; });
    pts.erase(pts.begin(), expired);
    // Comes after the pruning, so a trail that stops emitting still fades away.
    if (!emitting || time <= 0) return;
    Vec2 here = transform().position().xy();
    std::optional<Vec2>& last = *lastLeft_;
    // With a minimum of 0.1 and steps of 0.04 in a line, the third step (0.12) leaves a point.
    if (last && distance(*last, here) < minVertexDistance) return;
    pts.push_back({here, now});
    last = here;
}

void Trail::strip(Strip& out) const {
    out.clear();
    auto add = [&](Vec2 p, double when) {
        // With time 0.5, a point left 0.25 s ago has age 0.5, so widths 0.2 to 0 give 0.1 there.
        float age = time > 0 ? clamp01(static_cast<float>((*now_ - when) / time)) : 1.0f;
        Color c{lerp(color.r, endColor.r, age), lerp(color.g, endColor.g, age),
                lerp(color.b, endColor.b, age), lerp(color.a, endColor.a, age)};
        out.push_back({p, lerp(startWidth, endWidth, age), c});
    };
    const std::vector<Point>& pts = *points_;
    if (emitting && time > 0) {
        Vec2 here = transform().position().xy();
        // Joins the strip to an object that has not yet moved far enough to leave a point, without
        // doubling a point already there.
        if (pts.empty() || pts.back().position != here) add(here, *now_);
    }
    for (auto it = pts.rbegin(); it != pts.rend(); ++it)
        add(it->position, it->time);
}

Bounds Trail::bounds() const {
    Vec3 here = transform().position();
    Vec2 lo = here.xy(), hi = here.xy();
    for (const Point& p : *points_) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    float pad = std::max(startWidth, endWidth) / 2;
    return {{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, here.z},
            {(hi.x - lo.x) / 2 + pad, (hi.y - lo.y) / 2 + pad, 0}};
}

void Trail::describe(Describe<Trail>& d) {
    describeDrawable(d);
    d.field("time", &Trail::time)
        .field("startWidth", &Trail::startWidth)
        .field("endWidth", &Trail::endWidth)
        .field("minVertexDistance", &Trail::minVertexDistance)
        .field("color", &Trail::color)
        .field("endColor", &Trail::endColor)
        .field("emitting", &Trail::emitting);
}

}  // namespace engine::render
