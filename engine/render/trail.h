#pragma once
// "Trail": a strip left behind by a moving object. While emitting, each frame adds the object's position once
// it has moved minVertexDistance from the last point; points older than `time` seconds of game time go. The
// newest end is startWidth wide in `color`, the oldest endWidth in endColor. It advances at the render step
// in both builds and starts empty each time it is switched on (a pooled bullet leaves no streak behind).
//
//     {"component": "Trail", "fields": {"time": 0.5, "startWidth": 0.2, "endWidth": 0, "color": "#FFD060",
//      "endColor": "#FF600000", "minVertexDistance": 0.05}}

#include <optional>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/strip.h"

namespace engine::render {

class Trail : public Drawable {
public:
    struct Point {
        Vec2 position;
        double time;  // game time when it was left
    };

    float time = 1;
    float startWidth = 0.2f;
    float endWidth = 0;
    float minVertexDistance = 0.1f;
    Color color{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    bool emitting = true;

    // Oldest first.
    const std::vector<Point>& points() const { return *points_; }
    void clear() {
        points_->clear();
        lastLeft_->reset();
    }

    // The render step: drops old points, adds the object's position.
    void advance(double now);
    // The strip to draw, newest first, ending at the object while it emits.
    void strip(Strip& out) const;

    void onEnable() override;
    Kind kind() const override { return Kind::Trail; }
    Bounds bounds() const override;
    static void describe(Describe<Trail>& d);

private:
    RunState<std::vector<Point>> points_;
    RunState<double> now_;
    RunState<std::optional<Vec2>> lastLeft_;  // where the last point was left, even if it has aged out
};

}  // namespace engine::render
