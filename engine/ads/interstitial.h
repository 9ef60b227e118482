#pragma once
// An interstitial: a full-screen ad between two moments of play, loaded and shown by its owner. Made by
// AdService::createInterstitial; it shares the full-screen placeholder with the rewarded video.

#include <string>
#include <utility>
#include <vector>

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_load.h"
#include "engine/ads/ad_types.h"

namespace engine::ads {

class Interstitial {
public:
    explicit Interstitial(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

    const std::string& adUnitId() const { return adUnitId_; }
    AdInfo info() const { return {AdFormat::Interstitial, adUnitId_}; }

    void load() { load_.request(); }
    bool isReady() const { return load_.ready() && showRequests_.empty(); }
    void show(std::string placement = {}) { showRequests_.push_back(std::move(placement)); }

    AdEvent<AdInfo> loaded{"interstitial loaded"};
    AdEvent<AdError> loadFailed{"interstitial load failed"};
    AdEvent<AdInfo> displayed{"interstitial displayed"};
    AdEvent<AdError, AdInfo> displayFailed{"interstitial display failed"};
    AdEvent<AdInfo> closed{"interstitial closed"};
    // Never sent by the local service; here so callers can subscribe.
    AdEvent<AdInfo> clicked{"interstitial clicked"};
    AdEvent<AdInfo> infoChanged{"interstitial info changed"};

private:
    friend class AdService;
    void clearListeners() {
        loaded.clear();
        loadFailed.clear();
        displayed.clear();
        displayFailed.clear();
        closed.clear();
        clicked.clear();
        infoChanged.clear();
    }

    std::string adUnitId_;
    AdLoad load_;
    std::vector<std::string> showRequests_;
};

}  // namespace engine::ads
