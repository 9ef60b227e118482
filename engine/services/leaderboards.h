#pragma once
// Leaderboards named in the "services" record: each keeps one score per player, combined as the board says
// ("sum", "best" or "latest"), ranked from 1 for the highest, with the tier of each score.

#include <optional>
#include <string>

#include "engine/services/task.h"
#include "engine/services/types.h"

namespace engine::services {

class Core;

class Leaderboards {
public:
    explicit Leaderboards(Core& core) : core_(core) {}

    // Returns the player's entry after the score was combined.
    Task<ScoreEntry> addScore(std::string leaderboardId, double score);
    // Entries from offset on, at most limit (1 to 1000) of them, best first.
    Task<ScoresPage> getScores(std::string leaderboardId, int limit = 10, int offset = 0);
    // The signed-in player's entry; empty when the player has no score there.
    Task<std::optional<ScoreEntry>> getPlayerScore(std::string leaderboardId);

private:
    Core& core_;
};

}  // namespace engine::services
