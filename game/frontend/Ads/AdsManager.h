#pragma once
// The intro's ad front end: the coins store's button that pays 5000 coins for a rewarded video, with its
// cooldown bar (shared with the missions' coins button through TimerActiveButtonAds) and the notice panel
// for offline, unavailable and failed videos. It also pauses and resumes the intro around its video.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frontend/Ads/AdButtonBar.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class RewardedAds;

class AdsManager : public engine::Component {
public:
    static inline engine::Ref<AdsManager> instance;
    static constexpr int kRewardCoins = 5000;

    engine::Ref<engine::Object> notificationPanel;
    engine::Ref<engine::ui::Label> notificationText;
    engine::Ref<engine::ui::Image> barCoinsAds;
    float maxBarCoins = 0;
    engine::Ref<engine::Object> adsIntroManager;  // the scene object named "AdsManager"
    engine::Ref<engine::Object> _barAdsCoins;
    engine::Ref<engine::ui::Button> _coinsAds;
    engine::Ref<engine::ui::Label> _textButtonCoinsAdsClick;

    static void describe(engine::Describe<AdsManager>& d);
    void onCreate() override { instance = this; }
    void start() override;

    // The watch button.
    void ClickRewardsAds();
    // Started when the video pays.
    engine::Routine RewardsAdsShowComplete_CoinsIntroAdd();
    // One refresh of the cooldown bar; the next follows 0.01 s later while the cooldown runs.
    engine::Routine BarAdsCoins();
    // Shows a running cooldown again (the store opened).
    void ClickAdsIntroCoins_Singleton();
    void ClickAdsIntroCoins();
    void SetBarCoins(float v);

    // A new notice replaces the one on screen; its end gives the pressed button back.
    void ShowNotification(const std::string& message, float duration);
    void HandleAdNotAvailable();
    void PauseGameForAd();
    void ResumeGameAfterAd();
    // The video closed without paying: the button, the pending reward and the music come back.
    void AdEndedWithoutReward();

private:
    engine::Routine Notice(std::string message, float duration);
    ad_front::ButtonParts parts() {
        return {&_coinsAds, &_textButtonCoinsAdsClick, &_barAdsCoins, &barCoinsAds, &maxBarCoins};
    }
    void giveButtonBack();
    RewardedAds* rewardedAds() const;
    void music(bool play);

    engine::RoutineHandle notice_;
};

}  // namespace game
