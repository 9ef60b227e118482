#pragma once
// The extra-life offer of a world scene: when the ship is lost with no spare ship left, a panel counts down
// from 5 and offers one more life for a rewarded video. Accepting shows the video, whose reward brings the
// ship back; declining, being offline, the countdown running out or a video that pays nothing ends the game.
// Once per visit of the scene: the ship's flag lifePlus is cleared by accepting.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/label.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class LifePlusAdsVantor : public engine::Component {
public:
    static inline engine::Ref<LifePlusAdsVantor> instance;
    static constexpr int kCountFrom = 5;

    engine::Ref<engine::ui::Label> countDownText;
    int timeExitGame = kCountFrom;

    static void describe(engine::Describe<LifePlusAdsVantor>& d);
    void onCreate() override { instance = this; }
    void start() override { timeExitGame = kCountFrom; }

    engine::Routine LifePlus();
    engine::Routine CountDown();
    // The panel's buttons; each answer counts once.
    void LifePlusAddStart();
    void ExitNoExtraLife();
    engine::Routine LifePlusAdsShow();
    engine::Routine RewardsAdsShowComplete_LifePlus();
    // The accepted video paid nothing: the game ends a second later.
    engine::Routine NoExtraLifeSkippedAdsVantor();

private:
    void endWithGameOver();
    bool answered_ = false;  // accepted or declined
};

}  // namespace game
