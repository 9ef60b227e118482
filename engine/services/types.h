#pragma once
// The values online-service calls return.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine::services {

// An outside account tied to a player (the player account of a sign-in with consent).
struct Identity {
    std::string type;     // "playerAccount"
    std::string subject;  // the account's id
};

struct PlayerInfo {
    std::string playerId;
    std::int64_t createdAt = 0;    // Unix seconds
    std::int64_t lastLoginAt = 0;  // Unix seconds
    std::vector<Identity> identities;
};

// The player's private key-value data: each value is a JSON document, its objects' members in the order they
// were put in (a record is stored as its fields are listed).
using DataMap = std::map<std::string, nlohmann::ordered_json>;

struct ScoreEntry {
    std::string playerId;
    std::string playerName;
    int rank = 0;  // 1 for the best score
    double score = 0;
    std::string tier;  // empty when the leaderboard has no tier for the score
};

struct ScoresPage {
    int offset = 0;
    int limit = 0;
    int total = 0;  // entries on the whole leaderboard
    std::vector<ScoreEntry> results;
};

}  // namespace engine::services
