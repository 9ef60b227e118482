#pragma once
// A world with a local ad service in it, and a recorder that writes every event it hears as a short line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/ad_service.h"
#include "tests/support/harness.h"

namespace adtest {

using namespace engine::ads;

// headless: no placeholder, videos close in the next frame or so; desktop: the placeholder is timed and
// drawn.
enum class Mode { Headless, Desktop };

class AdsTest : public ::testing::Test {
protected:
    AdService& makeService(AdSettings settings = {}, Mode mode = Mode::Headless) {
        return h.world().emplaceSystem<AdService>(h.world(), std::move(settings), mode == Mode::Desktop);
    }
    // Initialised, with a rewarded video heard and recorded.
    AdService& startedService(AdSettings settings = {}, Mode mode = Mode::Headless) {
        AdService& ads = makeService(std::move(settings), mode);
        listen(ads.rewardedVideo());
        ads.initialize("test-app-key");
        h.frames(1);
        return ads;
    }

    void listen(RewardedVideo& v) {
        v.opened.add([this](const AdInfo&) { events.push_back("opened"); });
        v.closed.add([this](const AdInfo&) { events.push_back("closed"); });
        v.available.add([this](const AdInfo&) { events.push_back("available"); });
        v.unavailable.add([this] { events.push_back("unavailable"); });
        v.showFailed.add(
            [this](const AdError& e, const AdInfo&) { events.push_back("show failed: " + e.message); });
        v.rewarded.add(
            [this](const Placement& p, const AdInfo&) { events.push_back("rewarded: " + p.name); });
        v.clicked.add([this](const Placement&, const AdInfo&) { events.push_back("clicked"); });
    }

    // The texts the service draws this frame.
    std::vector<std::string> drawnTexts(const AdService& ads) const {
        std::vector<engine::ui::DrawItem> items;
        ads.collect(items);
        std::vector<std::string> texts;
        for (const auto& item : items)
            if (item.kind == engine::ui::DrawItem::Kind::Text) texts.push_back(item.text);
        return texts;
    }

    test::Harness h;
    std::vector<std::string> events;
};

}  // namespace adtest
