#include "engine/services/leaderboards.h"

#include "engine/services/core.h"

namespace engine::services {

Task<ScoreEntry> Leaderboards::addScore(std::string leaderboardId, double score) {
    return core_.call<ScoreEntry>(Call::AddScore, true, [id = std::move(leaderboardId), score](Backend& b) {
        return b.addScore(id, score);
    });
}

Task<ScoresPage> Leaderboards::getScores(std::string leaderboardId, int limit, int offset) {
    return core_.call<ScoresPage>(
        Call::GetScores, false,
        [id = std::move(leaderboardId), limit, offset](Backend& b) { return b.scores(id, offset, limit); });
}

Task<std::optional<ScoreEntry>> Leaderboards::getPlayerScore(std::string leaderboardId) {
    return core_.call<std::optional<ScoreEntry>>(
        Call::GetPlayerScore, false,
        [id = std::move(leaderboardId)](Backend& b) { return b.playerScore(id); });
}

}  // namespace engine::services
