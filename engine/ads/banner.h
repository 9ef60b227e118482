#pragma once
// A banner: a strip at the top or bottom of the screen, loaded, shown, hidden and destroyed by its owner.
// Made by AdService::createBanner; the service drives its loads and sends its events on the main loop.

#include <string>
#include <utility>

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_load.h"
#include "engine/ads/ad_types.h"
#include "engine/core/math.h"

namespace engine::ads {

struct BannerSettings {
    enum class Position { Top, Bottom };

    std::string adUnitId;
    Position position = Position::Bottom;
    Vec2 size{480, 75};  // logical pixels of the 540 x 960 view
    std::string placement;
    bool showWhenLoaded = true;
};

class Banner {
public:
    explicit Banner(BannerSettings settings)
        : settings_(std::move(settings)), visible_(settings_.showWhenLoaded), displayPending_(visible_) {}

    const BannerSettings& settings() const { return settings_; }
    AdInfo info() const { return {AdFormat::Banner, settings_.adUnitId}; }

    void load() {
        if (!destroyed_) load_.request();
    }
    void show() {
        if (destroyed_ || visible_) return;
        visible_ = true;
        displayPending_ = true;
    }
    void hide() { visible_ = false; }
    // Takes it off the screen for good; no event follows.
    void destroy() {
        destroyed_ = true;
        visible_ = false;
        clearListeners();
    }

    bool isLoaded() const { return load_.ready() && !destroyed_; }
    // On the screen: loaded, shown and not destroyed.
    bool isShown() const { return isLoaded() && visible_; }
    bool isDestroyed() const { return destroyed_; }

    AdEvent<AdInfo> loaded{"banner loaded"};
    AdEvent<AdError> loadFailed{"banner load failed"};
    AdEvent<AdInfo> displayed{"banner displayed"};
    // Never sent by the local service; here so callers can subscribe.
    AdEvent<AdInfo> clicked{"banner clicked"};
    AdEvent<AdInfo> collapsed{"banner collapsed"};
    AdEvent<AdInfo> leftApplication{"banner left application"};
    AdEvent<AdInfo> expanded{"banner expanded"};

private:
    friend class AdService;
    void clearListeners() {
        loaded.clear();
        loadFailed.clear();
        displayed.clear();
        clicked.clear();
        collapsed.clear();
        leftApplication.clear();
        expanded.clear();
    }

    BannerSettings settings_;
    AdLoad load_;
    bool visible_;
    bool displayPending_;  // a displayed event is owed once the banner is loaded and shown
    bool destroyed_ = false;
};

}  // namespace engine::ads
