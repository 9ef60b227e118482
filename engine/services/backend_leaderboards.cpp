// Leaderboards: one score per player and board, combined as the board's configuration says, ranked by
// score (highest first) and, on equal scores, by who reached it first.
#include <algorithm>
#include <cmath>

#include "engine/services/backend.h"
#include "engine/services/backend_util.h"
#include "engine/services/database.h"

namespace engine::services {
namespace {

// The largest page scores() gives out; a larger limit is refused, not cut down.
constexpr int kMaxPage = 1000;

// Only boards named in the configuration exist; a score cannot create one. The pointer leads into
// the config's own map, so it is good only as long as that entry stays in place.
Outcome<const LeaderboardConfig*> boardOf(const ServiceConfig& config, const std::string& id) {
    auto it = config.leaderboards.find(id);
    if (it == config.leaderboards.end())
        return validationError("there is no leaderboard " + util::quoted(id));
    return &it->second;
}

}  // namespace

// The rank is one more than the number of rows ahead. With scores 50 (sequence 1), 40 (sequence 2)
// and 40 (sequence 5), the last has two rows ahead and rank 3. Returns nothing if the player has
// no score on the board.
std::optional<ScoreEntry> Backend::entryOf(const std::string& leaderboardId, const LeaderboardConfig& board,
                                           const std::string& playerId) {
    Statement s(
        db(),
        "SELECT s.score, s.sequence, p.name FROM leaderboard_scores s JOIN players p USING(player_id) "
        "WHERE s.leaderboard_id = ?1 AND s.player_id = ?2");
    s.bind(1, leaderboardId).bind(2, playerId);
    if (!s.step()) return std::nullopt;
    ScoreEntry e;
    e.playerId = playerId;
    e.score = s.real(0);
    std::int64_t sequence = s.integer(1);
    e.playerName = s.text(2);
    e.tier = board.tierOf(e.score);
    // This condition must describe the same order as the ORDER BY in scores(), or a player's own
    // rank would differ from the one on the page.
    Statement ahead(db(),
                    "SELECT COUNT(*) FROM leaderboard_scores WHERE leaderboard_id = ?1 AND "
                    "(score > ?2 OR (score = ?2 AND sequence < ?3))");
    ahead.bind(1, leaderboardId).bind(2, e.score).bind(3, sequence);
    e.rank = ahead.step() ? static_cast<int>(ahead.integer(0)) + 1 : 1;
    return e;
}

// Combines the new score with the old one and returns the player's resulting entry. With 40 stored
// and 30 added, Best keeps 40, Sum gives 70 and Latest gives 30; a first score is taken as it is.
Outcome<ScoreEntry> Backend::addScore(const std::string& leaderboardId, double score) {
    if (auto e = requirePlayer()) return *e;
    auto board = boardOf(settings_.config, leaderboardId);
    if (!board.ok()) return board.error();
    // NaN compares unequal even to itself and would have no place in the ranking, and an infinite
    // sum could never come back to a finite score.
    if (!std::isfinite(score)) return validationError("a score must be a finite number");
    ensureName(playerId_);  // entries show names, so a player without one gets one now

    // ensureName opens a transaction of its own, so it is called before this one begins.
    Transaction t(db());
    std::optional<double> old;
    {
        Statement s(db(),
                    "SELECT score FROM leaderboard_scores WHERE leaderboard_id = ?1 AND player_id = ?2");
        s.bind(1, leaderboardId).bind(2, playerId_);
        if (s.step()) old = s.real(0);
    }
    double next = score;
    if (old && board.value()->combine == LeaderboardConfig::Combine::Sum) next = *old + score;
    if (old && board.value()->combine == LeaderboardConfig::Combine::Best) next = std::max(*old, score);
    // An unchanged score is not written again. A rewrite would take a later sequence and move the
    // player behind others with the same score.
    if (!old || next != *old) {
        // The sequence grows per board: after a highest value of 7 the next is 8, and an empty
        // board starts at 1. It orders equal scores even when they arrive within the same second,
        // which updated_at could not.
        std::int64_t sequence = 1;
        {
            Statement s(
                db(),
                "SELECT COALESCE(MAX(sequence), 0) + 1 FROM leaderboard_scores WHERE leaderboard_id = ?1");
            s.bind(1, leaderboardId);
            if (s.step()) sequence = s.integer(0);
        }
        Statement(db(),
                  "INSERT INTO leaderboard_scores(leaderboard_id, player_id, score, updated_at, sequence) "
                  "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(leaderboard_id, player_id) DO UPDATE SET "
                  "score = excluded.score, updated_at = excluded.updated_at, sequence = excluded.sequence")
            .bind(1, leaderboardId)
            .bind(2, playerId_)
            .bind(3, next)
            .bind(4, util::now())
            .bind(5, sequence)
            .run();
    }
    t.commit();
    // The entry can be dereferenced because the player's row is there by now, either just written
    // or left unchanged.
    return *entryOf(leaderboardId, *board.value(), playerId_);
}

// Gives one page of the ranking, with total counting the whole board. An offset past the end is no
// error: the page is empty and total still tells the size.
Outcome<ScoresPage> Backend::scores(const std::string& leaderboardId, int offset, int limit) {
    if (auto e = requirePlayer()) return *e;
    auto board = boardOf(settings_.config, leaderboardId);
    if (!board.ok()) return board.error();
    if (offset < 0) return validationError("the offset must not be negative");
    if (limit < 1 || limit > kMaxPage)
        return validationError("the limit must be from 1 to " + std::to_string(kMaxPage));
    ScoresPage page;
    page.offset = offset;
    page.limit = limit;
    {
        Statement count(db(), "SELECT COUNT(*) FROM leaderboard_scores WHERE leaderboard_id = ?1");
        count.bind(1, leaderboardId);
        if (count.step()) page.total = static_cast<int>(count.integer(0));
    }
    Statement s(
        db(),
        "SELECT s.player_id, p.name, s.score FROM leaderboard_scores s JOIN players p USING(player_id) "
        "WHERE s.leaderboard_id = ?1 ORDER BY s.score DESC, s.sequence LIMIT ?2 OFFSET ?3");
    s.bind(1, leaderboardId).bind(2, limit).bind(3, offset);
    while (s.step()) {
        ScoreEntry e;
        e.playerId = s.text(0);
        e.playerName = s.text(1);
        e.score = s.real(2);
        // Ranks follow from the position: with offset 20, the third row has two results before it
        // and gets 20 + 2 + 1 = 23.
        e.rank = offset + static_cast<int>(page.results.size()) + 1;
        e.tier = board.value()->tierOf(e.score);
        page.results.push_back(std::move(e));
    }
    return page;
}

// A player without a score is a success holding no entry; errors are left for a signed-out player
// or an unknown board.
Outcome<std::optional<ScoreEntry>> Backend::playerScore(const std::string& leaderboardId) {
    if (auto e = requirePlayer()) return *e;
    auto board = boardOf(settings_.config, leaderboardId);
    if (!board.ok()) return board.error();
    return entryOf(leaderboardId, *board.value(), playerId_);
}

}  // namespace engine::services
