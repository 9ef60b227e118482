// Leaderboards: scores combined as the board says, ranked, with the tiers of the "services" record.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/services/service_fixture.h"

using namespace engine::services;

namespace {

// Checks how leaderboards combine, rank, page and label scores, mostly through running services
// and once on the parsed configuration alone. The name here must equal the key in the fixture's
// kServicesRecord, which makes this board a sum with five tiers and "Best" a highest-score board
// without tiers. playerWith adds one player after another to the same store and leaves the last
// one signed in; the getPlayerScore and addScore calls that follow it act for that player.
const std::string kBoard = "Leaderboard_Worlds_Zentharo";

class LeaderboardsTest : public test::ServiceTest {
protected:
    // A new anonymous player with this score on the board.
    std::string playerWith(OnlineServices& s, const std::string& board, std::vector<double> scores) {
        // On the first call of a test nobody is signed in yet, and signing out must cope with
        // that. An empty score list leaves a signed-in player who has no entry.
        s.auth().signOut(true);
        expectOk(s.auth().signInAnonymously());
        for (double v : scores)
            expectOk(s.leaderboards().addScore(board, v));
        return s.auth().playerId();
    }
};

TEST_F(LeaderboardsTest, ScoresAreSummedRankedAndTiered) {
    auto& s = startServices();
    expectOk(s.initialize());
    std::string few = playerWith(s, kBoard, {1, 1, 1});  // 3: Captain
    std::string many = playerWith(s, kBoard, {20, 25});  // 45: General
    std::string tied = playerWith(s, kBoard, {2, 1});    // 3 too, later: ranks after the first 3
    std::string middle = playerWith(s, kBoard, {10});    // 10: Colonel, exactly at the tier's start

    // 1000 is the largest page accepted; 1001 is refused in the validation test below.
    ScoresPage page = expectOk(s.leaderboards().getScores(kBoard, 1000));
    EXPECT_EQ(page.total, 4);
    ASSERT_EQ(page.results.size(), 4u);
    // Equal scores do not share a rank: both players with 3 are listed, as 3 and 4, in the order
    // in which they reached it.
    std::vector<std::tuple<std::string, double, int, std::string>> expected = {{many, 45, 1, "General"},
                                                                               {middle, 10, 2, "Colonel"},
                                                                               {few, 3, 3, "Captain"},
                                                                               {tied, 3, 4, "Captain"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [id, score, rank, tier] = expected[i];
        EXPECT_EQ(page.results[i].playerId, id) << i;
        EXPECT_DOUBLE_EQ(page.results[i].score, score) << i;
        EXPECT_EQ(page.results[i].rank, rank) << i;
        EXPECT_EQ(page.results[i].tier, tier) << i;
    }

    // The player's own entry, its name in the form the name read gives, and a later page.
    std::optional<ScoreEntry> mine = expectOk(s.leaderboards().getPlayerScore(kBoard));
    // The last player made is still signed in, so this is the one with 10 points, in second place
    // behind 45. The assertion guards the dereferences below.
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->rank, 2);
    EXPECT_EQ(mine->playerName, expectOk(s.auth().getPlayerName()));
    // Two entries starting at offset 2 skip ranks 1 and 2. The first result still has rank 3,
    // because ranks count over the whole board and not within the page.
    ScoresPage second = expectOk(s.leaderboards().getScores(kBoard, 2, 2));
    ASSERT_EQ(second.results.size(), 2u);
    EXPECT_EQ(second.results[0].playerId, few);
    EXPECT_EQ(second.results[0].rank, 3);
}

TEST_F(LeaderboardsTest, ABestBoardKeepsTheHighestAndNoTier) {
    auto& s = startServices();
    expectOk(s.initialize());
    playerWith(s, "Best", {5, 9, 2});
    // The returned entry holds the standing after the call, not the score sent: with 5, 9 and 2 on
    // record, sending 1 leaves 9.
    ScoreEntry e = expectOk(s.leaderboards().addScore("Best", 1));
    EXPECT_DOUBLE_EQ(e.score, 9);
    EXPECT_EQ(e.rank, 1);
    EXPECT_EQ(e.tier, "");
    playerWith(s, "Best", {});
    EXPECT_FALSE(expectOk(s.leaderboards().getPlayerScore("Best")));  // no entry yet
}

TEST_F(LeaderboardsTest, BadRequestsAreValidationErrors) {
    auto& s = signedIn();
    // The player is signed in, so that a missing sign-in cannot be the error reported instead.
    std::vector<ServiceError> errors = {
        expectError(s.leaderboards().addScore("NoSuchBoard", 1)),
        expectError(s.leaderboards().addScore(kBoard, std::nan(""))),
        expectError(s.leaderboards().addScore(kBoard, INFINITY)),
        expectError(s.leaderboards().getScores(kBoard, 0)),
        expectError(s.leaderboards().getScores(kBoard, 1001)),
        expectError(s.leaderboards().getScores(kBoard, 10, -1)),
        expectError(s.leaderboards().getPlayerScore("NoSuchBoard")),
    };
    for (const auto& e : errors) {
        EXPECT_EQ(e.kind, ErrorKind::Validation);
        EXPECT_FALSE(e.message.empty());
    }
    // The refused scores left no entry behind.
    EXPECT_EQ(expectOk(s.leaderboards().getScores(kBoard)).total, 0);
}

TEST(LeaderboardConfig, ATierStartsAtItsFromValue) {
    auto config = ServiceConfig::fromJson(nlohmann::json::parse(test::kServicesRecord));
    const LeaderboardConfig& board = config.leaderboards.at(kBoard);
    // A tier runs from its own value up to just below the next one: 4.99 is still Captain and 5 is
    // Major, while 19 lies between 10 and 20 and is Colonel. Below the first start there is no
    // tier, and the last has no upper end.
    std::pair<double, const char*> cases[] = {{-1, ""},        {0, "Captain"},  {4.99, "Captain"},
                                              {5, "Major"},    {19, "Colonel"}, {20, "Major_General"},
                                              {1e9, "General"}};
    for (auto [score, tier] : cases)
        EXPECT_EQ(board.tierOf(score), tier) << score;
}

}  // namespace
