#pragma once
// Starts the ad service once per run with the application key of the design data and, once the service
// reports success, lets the rewarded-video wrapper subscribe and load. Kept across scene loads; a later copy
// (the next scene's) destroys its object.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class AdsInitializer : public engine::Component {
public:
    static inline engine::Ref<AdsInitializer> Instance;

    std::string androidAppKey;
    std::string iosAppKey;  // kept with the design data; this build serves the other one
    std::string appKey;
    bool isInitialized = false;

    static void describe(engine::Describe<AdsInitializer>& d);
    void onCreate() override;
    void start() override;
    void onDestroy() override;

    void InitializeAds();
    void InitAdMediation();
    bool IsInitialized() const { return isInitialized; }

    // The application went to the background or came back: the ad service holds a video's countdown.
    void OnApplicationPaused(bool paused);

private:
    bool subscribed_ = false;
    int pauseListener_ = 0;
};

}  // namespace game
