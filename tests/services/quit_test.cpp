// The quit: saves on their way get a few seconds; what is still not written then is cut off, named in the
// log, and does not land later.
#include <gtest/gtest.h>

#include "engine/services/database.h"
#include "tests/services/service_fixture.h"

using namespace engine;
using namespace engine::services;
using nlohmann::json;

namespace {

class QuitTest : public test::ServiceTest {
protected:
    std::vector<std::string> quitErrors() {
        std::vector<std::string> out;
        for (const auto& l : h.log().lines())
            if (l.level == log::Level::Error && l.text.rfind("quit: ", 0) == 0) out.push_back(l.text);
        return out;
    }
};

TEST_F(QuitTest, WhatAStoreLockedByAnotherProcessHoldsBackIsCutOffAtTheBoundAndNamed) {
    auto& s = signedIn();
    expectOk(s.cloudSave().save({{"DataGame", json{{"coinsData", 1}}}}));
    Database other(data.path() / "online.sqlite3");
    other.exec("BEGIN IMMEDIATE");
    int failed = 0;
    for (int coins = 2; coins <= 61; ++coins)
        s.cloudSave().save({{"DataGame", json{{"coinsData", coins}}}}).then([&](const Task<Done>& t) {
            failed += t.failed() ? 1 : 0;
        });
    s.leaderboards().addScore("Leaderboard_Worlds_Zentharo", 1.0);
    h.log().clear();

    s.stop(0.2);
    other.exec("COMMIT");
    EXPECT_EQ(quitErrors(),
              (std::vector<std::string>{
                  "quit: DataGame not written: cut off after 0.2 s",
                  "quit: the score on Leaderboard_Worlds_Zentharo not written: cut off after 0.2 s"}));
    EXPECT_EQ(failed, 60);  // every caller is told
    EXPECT_EQ(application::pendingWork(), 0);

    // And it is the truth: nothing of it landed after the report.
    auto& later = signedIn();
    EXPECT_EQ(expectOk(later.cloudSave().load({"DataGame"})).at("DataGame").at("coinsData"), 1);
    EXPECT_FALSE(expectOk(later.leaderboards().getPlayerScore("Leaderboard_Worlds_Zentharo")));
}

TEST_F(QuitTest, WhatFinishesInTimeIsNotReported) {
    auto& s = signedIn();
    bool failedSaveTold = false;
    s.setFault(Call::CloudDelete, ErrorKind::Other);
    s.cloudSave().save({{"DataGame", json{{"coinsData", 5}}}});
    s.cloudSave().deleteKey("DataGame").then([&](const Task<Done>& t) { failedSaveTold = t.failed(); });
    s.stop(30);
    EXPECT_TRUE(quitErrors().empty());
    EXPECT_TRUE(failedSaveTold);  // its failure reached the caller before the quit ended
}

}  // namespace
