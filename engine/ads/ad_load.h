#pragma once
// One ad being fetched for a banner, an interstitial or the rewarded video, under the fill rule of the
// settings. Times are real (unscaled loop) seconds: loads go on while the game's time scale is 0.

#include "engine/ads/ad_settings.h"

namespace engine::ads {

class AdLoad {
public:
    enum class Outcome { None, Filled, NoFill };

    // Asks for an ad; nothing changes while one is on its way or ready.
    void request() {
        if (state_ == State::Idle) state_ = State::Requested;
    }
    bool ready() const { return state_ == State::Ready; }
    bool pending() const { return state_ == State::Requested || state_ == State::Loading; }
    // The ready ad is used up by a show.
    void consume() { state_ = State::Idle; }

    // Moves the load on; reports once when it found an ad or found none.
    Outcome advance(double now, const AdSettings& settings);

private:
    enum class State { Idle, Requested, Loading, Ready };
    State state_ = State::Idle;
    double readyAt_ = 0;
};

}  // namespace engine::ads
