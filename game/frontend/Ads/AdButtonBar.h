#pragma once
// What every watch-ad button of the menus and the missions shares: its notices, and its cooldown bar
// ("Wait...." and a filling bar while the cooldown of TimerActiveButtonAds runs, then "WATCH ADS").

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace game::ad_front {

inline constexpr const char* kOffline = "You are offline! Check your connection.";
inline constexpr const char* kUnavailable = "Ad unavailable. Try again later";
inline constexpr const char* kShowFailed = "Error displaying ad";
inline constexpr float kNoticeSeconds = 3;

// The pieces of one button, as its front end holds them.
struct ButtonParts {
    engine::Ref<engine::ui::Button>* button;
    engine::Ref<engine::ui::Label>* caption;
    engine::Ref<engine::Object>* bar;
    engine::Ref<engine::ui::Image>* fill;
    float* divisor;
};

// One refresh of the bar at this cooldown progress. True while the cooldown runs: the button is switched
// off and the bar shows progress / divisor; false once it is over: the button is usable and the bar hidden.
bool refreshBar(const ButtonParts& parts, float progress);

// The pressed button (non-interactable) is given back; true if it was pressed.
bool giveBack(const ButtonParts& parts);

}  // namespace game::ad_front
