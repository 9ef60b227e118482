#pragma once
// The service's own configuration, read from the design record "services" (data/records/services.json):
//
//   { "accountPortal": "https://...",
//     "leaderboards": { "NAME": { "combine": "sum" | "best" | "latest",
//                                 "tiers": [ { "tier": "Captain", "from": 0 }, ... ] } } }
//
// A score's tier is the one with the highest "from" at or below it; scores below every tier have none.

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::services {

struct LeaderboardConfig {
    enum class Combine { Best, Sum, Latest };
    struct Tier {
        std::string name;
        double from = 0;
    };
    Combine combine = Combine::Best;
    std::vector<Tier> tiers;  // by "from", lowest first

    std::string tierOf(double score) const;
};

struct ServiceConfig {
    std::string accountPortal;
    std::map<std::string, LeaderboardConfig, std::less<>> leaderboards;

    // Throws std::invalid_argument for a malformed record.
    static ServiceConfig fromJson(const nlohmann::json& record);
};

}  // namespace engine::services
