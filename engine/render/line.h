#pragma once
// "Line": a strip through its points, its width running from startWidth to endWidth, in one colour (times
// the material's texture, stretched from the first point to the last). Points are in world space, or in the
// object's own space (moved, turned and scaled with it) when useWorldSpace is off.
//
//     {"component": "Line", "fields": {"points": [[0, 0], [3, 0]], "useWorldSpace": false,
//      "startWidth": 0.2, "endWidth": 0.2, "color": "#80C0FF", "material": {"texture": "beam_blue"}}}

#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/strip.h"

namespace engine::render {

class Line : public Drawable {
public:
    std::vector<Vec3> points;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color color{1, 1, 1, 1};

    int pointCount() const { return static_cast<int>(points.size()); }
    // New points start at the origin.
    void setPointCount(int count);
    // Out-of-range indices are logged and ignored.
    void setPoint(int index, Vec3 p);
    Vec3 point(int index) const;

    // The points in world space, into out (cleared first).
    void worldPoints(std::vector<Vec2>& out) const;
    // The strip to draw, into out (cleared first): widths run from start to end along the line's length.
    void strip(Strip& out) const;

    Kind kind() const override { return Kind::Line; }
    Bounds bounds() const override;
    static void describe(Describe<Line>& d);
};

}  // namespace engine::render
