#pragma once
// How the local ad service behaves, so tests and anyone curious can reach every path the game handles: the
// order of a rewarded video's last two events, whether ads fill, failures to show and videos closed early.
//
// A run reads them from the environment variable ZENTHARO_ADS, items separated by ';':
//   order=rewarded-first|closed-first   fill=always|never|after:SECONDS   reward=yes|no
//   show-error=MESSAGE   init-error=MESSAGE   video=SECONDS
// for example ZENTHARO_ADS="order=closed-first;fill=after:5".

#include <optional>
#include <string>
#include <string_view>

namespace engine::ads {

struct AdSettings {
    // Which of the two events ending a watched rewarded video comes first.
    enum class Order { RewardedFirst, ClosedFirst };
    // Whether a load finds an ad: at once, never, or fillSeconds of real time after it was asked.
    enum class Fill { Always, Never, AfterDelay };

    Order order = Order::RewardedFirst;
    Fill fill = Fill::Always;
    double fillSeconds = 0;
    // Not empty: every show of a rewarded video or interstitial fails with this message.
    std::string showError;
    // Not empty: initialisation fails with this message.
    std::string initError;
    // False: the player closes every rewarded video early, without the reward.
    bool reward = true;
    // How long the placeholder of a video or interstitial stays on screen in desktop runs.
    double videoSeconds = 3;

    bool operator==(const AdSettings&) const = default;
};

// Parses the text form above; on a bad item returns nothing and names the item in error.
std::optional<AdSettings> parseAdSettings(std::string_view text, std::string& error);
// The text form of the settings (the items that differ from the defaults), for the log.
std::string describeAdSettings(const AdSettings& settings);
// From ZENTHARO_ADS if it is set; a bad value is logged and the defaults are used.
AdSettings adSettingsFromEnvironment();

}  // namespace engine::ads
