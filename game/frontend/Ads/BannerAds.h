#pragma once
// The banner wrapper: sets up the ad service's banner with the ad unit of the design data, loads, shows and
// hides it. Nothing in the game starts it; it acts where the design data binds its operations. A second
// copy steps aside.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
template <class T>
class Describe;
}
namespace engine::ads {
class Banner;
}

namespace game {

class BannerAds : public engine::Component {
public:
    static inline engine::Ref<BannerAds> Instance;

    std::string bannerAdUnitId;
    std::shared_ptr<engine::ads::Banner> bannerAd;

    static void describe(engine::Describe<BannerAds>& d);
    void onCreate() override;
    void onDestroy() override;

    void EnableAds();
    void LoadBanner();
    void ShowBanner();
    void HideBanner();
};

}  // namespace game
