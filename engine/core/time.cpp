/*
 * Advances the scaled and real clocks one fixed step a frame; a time scale of 0 freezes only the
 * former.
 */
#include "engine/core/time.h"

namespace engine {

void Time::setTimeScale(float scale) {
    if (scale < 0) scale = 0;
    if (scale == timeScale_) return;
    timeScale_ = scale;
    if (onTimeScaleChanged) onTimeScaleChanged(scale);
}

void Time::beginFrame() {
    ++frameCount_;
    deltaTime_ = kFrameStep * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += kFrameStep;
}

}  // namespace engine
