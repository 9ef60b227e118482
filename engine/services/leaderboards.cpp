/*
 * Passes each leaderboard call to the backend through Core::call, with the arguments stored in the
 * job itself so that it needs nothing from the caller once the method has returned.
 */
#include "engine/services/leaderboards.h"

#include "engine/services/core.h"

namespace engine::services {

Task<ScoreEntry> Leaderboards::addScore(std::string leaderboardId, double score) {
    // Built before the capture below moves leaderboardId away.
    std::string holds = "the score on " + leaderboardId;
    return core_.call<ScoreEntry>(
        Call::AddScore, std::move(holds),
        [id = std::move(leaderboardId), score](Backend& b) { return b.addScore(id, score); });
}

Task<ScoresPage> Leaderboards::getScores(std::string leaderboardId, int limit, int offset) {
    // The backend takes offset before limit, the reverse of this method; both are int, so a swap
    // would still compile.
    return core_.call<ScoresPage>(
        Call::GetScores, "",
        [id = std::move(leaderboardId), limit, offset](Backend& b) { return b.scores(id, offset, limit); });
}

Task<std::optional<ScoreEntry>> Leaderboards::getPlayerScore(std::string leaderboardId) {
    return core_.call<std::optional<ScoreEntry>>(
        Call::GetPlayerScore, "", [id = std::move(leaderboardId)](Backend& b) { return b.playerScore(id); });
}

}  // namespace engine::services
