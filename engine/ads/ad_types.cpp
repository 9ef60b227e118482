/*
 * Turns ad records into text: one-line descriptions and, for an impression, a JSON object. Both
 * take the format's name from the same switch, so they spell it alike. An empty ad unit or
 * placement is left out of the lines, while the JSON keeps the field.
 */
#include "engine/ads/ad_types.h"

#include <nlohmann/json.hpp>

namespace engine::ads {

const char* formatName(AdFormat format) {
    switch (format) {
        case AdFormat::RewardedVideo:
            return "rewarded_video";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "unknown";
}

std::string AdInfo::description() const {
    std::string s = std::string("format: ") + formatName(format);
    if (!adUnitId.empty()) s += ", ad unit: " + adUnitId;
    return s + ", network: " + network;
}

std::string Placement::description() const {
    return "placement: " + name;
}

std::string AdError::description() const {
    return "code " + std::to_string(static_cast<int>(code)) + ": " + message;
}

std::string InitConfiguration::description() const {
    std::string s = "mediation: " + mediation + ", formats:";
    // The first name follows a space, later ones a comma: "formats: rewarded_video, banner".
    for (std::size_t i = 0; i < formats.size(); ++i)
        s += (i ? ", " : " ") + std::string(formatName(formats[i]));
    return s;
}

std::string ImpressionData::description() const {
    std::string s = std::string("format: ") + formatName(format);
    if (!adUnitId.empty()) s += ", ad unit: " + adUnitId;
    if (!placement.empty()) s += ", placement: " + placement;
    // Going through json writes the shortest digits that read back the same, so 0 gives 0.0 where
    // to_string would give 0.000000.
    return s + ", network: " + network + ", revenue: " + nlohmann::json(revenue).dump();
}

std::string ImpressionData::allData() const {
    nlohmann::json j = {{"format", formatName(format)},
                        {"adUnitId", adUnitId},
                        {"placement", placement},
                        {"network", network},
                        {"revenue", revenue}};
    // Ad unit ids and placements come from data and callers: never let odd bytes break the text.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine::ads
