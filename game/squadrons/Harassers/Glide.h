#pragma once
// The harassers' straight glide over T seconds, one placement a frame: at time t the object stands at
// from + (to − from) × min(max(t / T, 0), 1), then t grows by the frame time. The glide is over once t has
// reached T, with the object at its last placed point, short of `to` by at most one frame's step: it is never
// snapped onto the end. A glide of no time (T 0 or less) stands one frame at its start. The ends are passed
// in at every step, so a glide can steer by values that change while it runs.
//
//     for (Glide g(T); g.step(transform(), from, to);) co_await engine::nextFrame();

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace game {

class Glide {
public:
    explicit Glide(float duration) : duration_(duration) {}

    // Places the object for this frame and returns true; false once the glide is over (nothing placed).
    bool step(engine::Transform& moved, engine::Vec3 from, engine::Vec3 to) {
        bool over = duration_ > 0 ? !(t_ < duration_) : t_ > 0;
        if (over) return false;
        float k = duration_ > 0 ? engine::clamp01(t_ / duration_) : 0;  // never divided by a time of nothing
        moved.setPosition(from + (to - from) * k);
        t_ += engine::gameTime().deltaTime();
        return true;
    }

private:
    float duration_;
    float t_ = 0;
};

}  // namespace game
