#pragma once
// The one rewarded-video wrapper of the run: it asks the ad service for videos, shows one on request and
// routes the service's events by the reward that is pending (stateAds). Callers set the state, then ask for a
// video. While a video is open the game stands still; the reward starts the reward routine of the state.
// A video that ends without its reward (none ready, a failed show, closed early) hands the game back to the
// caller: the store buttons, the mission-end panel and the extra-life offer each recover.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class RewardedAds : public engine::Component {
public:
    // The reward the next completed video pays. NONE: nothing pending (the name NULL is taken by C).
    enum class StateAds {
        COINS_INTRO = 0,
        COINS_STORE,
        MISSILI_STORE,
        MAGNETE_STORE,
        SHIELD_STORE,
        LIFE_PLUS,
        BONUS_COINS,
        NONE
    };

    static inline engine::Ref<RewardedAds> Instance;

    StateAds stateAds = StateAds::NONE;

    void onCreate() override;
    void onDestroy() override;

    // Subscribes the seven rewarded-video events once, then loads a video (called when the ad service is up).
    void EnableAds();
    void DisableAds();
    void LoadVideoRewardAd();
    void ShowRewardedAd();

    static const char* stateName(StateAds s);

private:
    // The in-mission states, whose front end is the level's ad store.
    static bool inMission(StateAds s) { return s != StateAds::COINS_INTRO && s != StateAds::NONE; }

    void onOpened(const std::string& adInfo);
    void onClosed(const std::string& adInfo);
    void onShowFailed(const std::string& error, const std::string& adInfo);
    void onRewarded(const std::string& placement, const std::string& adInfo);
    void startReward(StateAds s);
    // The video of this state is over and paid nothing: the mission-end panel or the extra-life offer takes
    // the game back.
    void endedWithoutReward(StateAds s);
    void pauseGame();
    void resumeGame();

    bool subscribed_ = false;
    bool rewardPaid_ = false;  // the video on screen has paid its reward
};

}  // namespace game
