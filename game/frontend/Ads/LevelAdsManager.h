#pragma once
// The in-mission ad store of a world scene: four buttons that pay 5000 coins, 9 missiles, 3 magnets or 3
// shields for a rewarded video, each with its cooldown bar ("Wait...." until the cooldown kept by
// TimerActiveButtonAds ends, then "WATCH ADS"), and the notice panel for offline, unavailable and failed
// videos. It also pauses and resumes the game around every in-mission video.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frontend/Ads/AdButtonBar.h"
#include "game/frontend/Ads/RewardedAds.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class TimerActiveButtonAds;

class LevelAdsManager : public engine::Component {
public:
    static inline engine::Ref<LevelAdsManager> instance;
    static constexpr const char* kOffline = ad_front::kOffline;
    static constexpr const char* kUnavailable = ad_front::kUnavailable;
    static constexpr float kNoticeSeconds = ad_front::kNoticeSeconds;

    engine::Ref<engine::Object> notificationPanel;
    engine::Ref<engine::ui::Label> notificationText;
    engine::Ref<engine::ui::Image> barCoinsAds, barMissleAds, barMagneteAds, barShieldsAds;
    float maxBarCoins = 0, maxBarMissle = 0, maxBarMagnete = 0, maxBarShields = 0;
    engine::Ref<engine::Object> adsLevelManager;  // the scene object named "AdsManager"
    engine::Ref<engine::Object> _barAdsCoins, _barAdsMissle, _barAdsMagnete, _barAdsShields;
    engine::Ref<engine::ui::Button> _coinsLevelAds, _missleLevelAds, _magneteLevelAds, _shieldLevelAds;
    engine::Ref<engine::ui::Label> _textButtonCoinsAdsClick, _textButtonMissleAdsClick,
        _textButtonMagneteAdsClick, _textButtonShieldAdsClick;

    static void describe(engine::Describe<LevelAdsManager>& d);
    void onCreate() override { instance = this; }
    void start() override;

    // The buttons.
    void CoinsClickRewardsAdsLevel();
    void MissleClickRewardsAdsLevel();
    void MagneteClickRewardsAdsLevel();
    void ShieldClickRewardsAdsLevel();

    // The rewards, started when the video pays.
    engine::Routine RewardsAdsShowComplete_CoinsStoreAdd();
    engine::Routine RewardsAdsShowComplete_MissiliAdd();
    engine::Routine RewardsAdsShowComplete_MagneteAdd();
    engine::Routine RewardsAdsShowComplete_ShieldsAdd();

    // The cooldown bars: one run refreshes the button and starts the next 0.01 s later while the cooldown
    // runs.
    engine::Routine BarAdsCoinsLevel();
    engine::Routine BarAdsMissle();
    engine::Routine BarAdsMagnete();
    engine::Routine BarAdsShields();
    // Shows a running cooldown again (a store panel opened, a scene entered).
    void ClickAdsCoinsLevel_Singleton();
    void ClickAdsMissleLevel_Singleton();
    void ClickAdsMagneteLevel_Singleton();
    void ClickAdsShieldsLevel_Singleton();
    void ClickAdsCoinsLevel();
    void ClickAdsMissleLevel();
    void ClickAdsMagneteLevel();
    void ClickAdsShieldsLevel();
    void SetBarCoins(float v);
    void SetBarMissle(float v);
    void SetBarMagnete(float v);
    void SetBarShields(float v);

    // A new notice replaces the one on screen; its end gives every pressed button back.
    void ShowNotification(const std::string& message, float duration);
    engine::Routine Notice(std::string message, float duration);
    void LevelHandleAdNotAvailable();
    void LevelPauseGameForAd();
    void LevelResumeGameAfterAd();
    // A store video closed before it paid: the pressed button and the music come back at once.
    void AdEndedWithoutReward();

private:
    enum class Kind { Coins, Missle, Magnete, Shields };
    struct AdButton;
    AdButton slot(Kind k);
    void press(Kind k);
    engine::Routine reward(Kind k);
    engine::Routine bar(Kind k);
    void showBar(Kind k);
    // Every pressed button usable again, the pending reward cleared and the music back.
    void giveButtonsBack();
    RewardedAds* rewardedAds() const;
    void playMusic();
    void pauseMusic();

    engine::RoutineHandle notice_;
};

}  // namespace game
