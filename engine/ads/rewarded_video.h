#pragma once
// The rewarded video: load one, ask whether one is ready, show it under a placement name. Its events come on
// the main loop from the ad service, in the frames after the calls.

#include <string>
#include <utility>
#include <vector>

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_load.h"
#include "engine/ads/ad_types.h"

namespace engine::ads {

class RewardedVideo {
public:
    void load() { load_.request(); }
    // A video is loaded and no show has been asked for yet.
    bool isAvailable() const { return load_.ready() && showRequests_.empty(); }
    // An empty name shows under the placement "default".
    void show(std::string placement = {}) { showRequests_.push_back(std::move(placement)); }

    AdEvent<AdInfo> opened{"rewarded video opened"};
    AdEvent<AdInfo> closed{"rewarded video closed"};
    AdEvent<AdInfo> available{"rewarded video available"};
    AdEvent<> unavailable{"rewarded video unavailable"};
    AdEvent<AdError, AdInfo> showFailed{"rewarded video show failed"};
    AdEvent<Placement, AdInfo> rewarded{"rewarded video rewarded"};
    // Never sent by the local service (its placeholder takes no clicks); here so callers can subscribe.
    AdEvent<Placement, AdInfo> clicked{"rewarded video clicked"};

    void clearListeners() {
        opened.clear();
        closed.clear();
        available.clear();
        unavailable.clear();
        showFailed.clear();
        rewarded.clear();
        clicked.clear();
    }

private:
    friend class AdService;
    AdLoad load_;
    std::vector<std::string> showRequests_;
};

}  // namespace engine::ads
