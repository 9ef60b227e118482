#pragma once
// The interstitial wrapper: sets up the ad service's interstitial with the ad unit of the design data, loads
// it and shows it with a callback that runs once, when the ad has closed or could not be shown, so that its
// caller always goes on. Nothing in the game starts it; it acts where the design data binds its operations.
// A second copy steps aside.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
template <class T>
class Describe;
}
namespace engine::ads {
class Interstitial;
}

namespace game {

class InterstitialAds : public engine::Component {
public:
    static inline engine::Ref<InterstitialAds> Instance;

    std::string interstitialAdUnitId;
    std::shared_ptr<engine::ads::Interstitial> interstitialAd;
    std::function<void()> onAdCompleteCallback;

    static void describe(engine::Describe<InterstitialAds>& d);
    void onCreate() override;
    void onDestroy() override;

    void EnableAds();
    void LoadInterstitial();
    void ShowInterstitial(std::function<void()> callback);
    // For a button: shows it with no one waiting.
    void ShowInterstitialNow() { ShowInterstitial({}); }

private:
    // Runs the kept callback, once.
    void complete();
    bool waiting_ = false;  // a show was asked for and has not ended
};

}  // namespace game
