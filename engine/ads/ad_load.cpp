#include "engine/ads/ad_load.h"

namespace engine::ads {

AdLoad::Outcome AdLoad::advance(double now, const AdSettings& settings) {
    if (state_ == State::Requested) {
        if (settings.fill == AdSettings::Fill::Never) {
            state_ = State::Idle;
            return Outcome::NoFill;
        }
        readyAt_ = now + (settings.fill == AdSettings::Fill::AfterDelay ? settings.fillSeconds : 0);
        state_ = State::Loading;
    }
    // A tolerance of a small fraction of a frame: loop time is a sum of 1/60 steps.
    if (state_ == State::Loading && now + 1e-9 >= readyAt_) {
        state_ = State::Ready;
        return Outcome::Filled;
    }
    return Outcome::None;
}

}  // namespace engine::ads
