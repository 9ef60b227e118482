#pragma once
// The one rewarded-video wrapper of the run: it asks the ad service for videos, shows one on request and
// routes the service's events by the reward that is pending (stateAds). Callers set the state, then ask for a
// video. While a video is open the game stands still; the reward starts the reward routine of the state,
// whichever of the reward and the close the service reports first. A video that ends without its reward
// (none ready, a failed show, closed early) hands the game back to its caller: the intro's coins button, the
// store buttons, the mission-end panel and the extra-life offer each recover.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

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

    // How long after a close without its reward a late reward is still paid, in frames.
    static constexpr int kLateRewardFrames = 30;

    static inline engine::Ref<RewardedAds> Instance;

    StateAds stateAds = StateAds::NONE;

    void onCreate() override;
    void onDestroy() override;

    // Subscribes the seven rewarded-video events once, then loads a video (called when the ad service is up).
    void EnableAds();
    void DisableAds();
    void LoadVideoRewardAd();
    // Shows the video if one is ready; a request while another video is on its way is ignored.
    void ShowRewardedAd();
    // A video has been asked for and has not ended yet.
    bool busy() const { return showing_; }

    static const char* stateName(StateAds s);

private:
    // The in-mission states, whose front end is the level's ad store.
    static bool inMission(StateAds s) { return s != StateAds::COINS_INTRO && s != StateAds::NONE; }

    void onOpened(const std::string& adInfo);
    void onClosed(const std::string& adInfo);
    void onShowFailed(const std::string& error, const std::string& adInfo);
    void onRewarded(const std::string& placement, const std::string& adInfo);
    void startReward(StateAds s);
    // Closed without its reward: after a short grace for a reward reported late, the caller recovers.
    engine::Routine LateReward();
    // The video of this state is over and paid nothing. noticeShown: a notice is up, whose end gives the
    // menu and store buttons back; only the mission-end panel and the extra-life offer need more.
    void endedWithoutReward(StateAds s, bool noticeShown);
    void pauseGame();
    void resumeGame();
    void showNotice(StateAds s, const char* message);

    bool subscribed_ = false;
    bool showing_ = false;                // from the show request to the close or the failure
    StateAds shownFor_ = StateAds::NONE;  // the reward of the video asked for last
    bool rewardPaid_ = false;             // that video has paid its reward
    bool awaitingLateReward_ = false;     // it closed unpaid a moment ago
};

}  // namespace game
