#pragma once
// What the ad events carry. Each record can describe itself in one line for the game's log.

#include <string>
#include <vector>

namespace engine::ads {

// The kinds of ad the service serves, as they appear in ad info and impression records.
enum class AdFormat { RewardedVideo, Banner, Interstitial };
const char* formatName(AdFormat format);

// The ad an event is about.
struct AdInfo {
    AdFormat format = AdFormat::RewardedVideo;
    std::string adUnitId;  // banners and interstitials; empty for rewarded videos
    std::string network = "local";
    std::string description() const;
};

// Where in the game a rewarded video was shown, named by the caller of show.
struct Placement {
    std::string name;
    std::string description() const;
};

enum class AdErrorCode {
    InvalidAppKey = 1,
    NotInitialized = 2,
    NoFill = 3,
    NotReady = 4,
    AlreadyShowing = 5,
    Injected = 6,  // a failure asked for by the settings
};

struct AdError {
    AdErrorCode code = AdErrorCode::Injected;
    std::string message;
    std::string description() const;
};

// What a successful initialisation reports.
struct InitConfiguration {
    std::string mediation = "local";
    std::vector<AdFormat> formats;
    std::string description() const;
};

// One ad shown to the player: sent once per rewarded video or interstitial opened and per banner displayed.
struct ImpressionData {
    AdFormat format = AdFormat::RewardedVideo;
    std::string adUnitId;
    std::string placement;
    std::string network = "local";
    double revenue = 0;  // a local stand-in earns nothing
    std::string description() const;
    // Every field as one JSON object.
    std::string allData() const;
};

}  // namespace engine::ads
