// When results come back: headless, a fixed frame after the call however slow the worker; in real time, when
// they are there. Saves queued behind each other are written once, each caller told how its own save went.
#include <gtest/gtest.h>

#include <thread>

#include "engine/services/database.h"
#include "tests/services/service_fixture.h"

using namespace engine;
using namespace engine::services;
using nlohmann::json;

namespace {

class DeliveryTest : public test::ServiceTest {
protected:
    // Every call takes this long on the worker, far longer than a headless frame.
    ServiceSettings slow(bool realTime = false) {
        ServiceSettings s = settings();
        s.faults = parseFaults({"latency=40"});
        s.realTime = realTime;
        return s;
    }
    OnlineServices& signedInTo(ServiceSettings s) {
        auto& started = startServices(std::move(s));
        expectOk(started.initialize());
        expectOk(started.auth().signInAnonymously());
        return started;
    }
    std::uint64_t frame() { return h.time().frameCount(); }
};

TEST_F(DeliveryTest, HeadlessAResultComesTheFrameAfterItsCallHoweverSlowTheWorker) {
    auto& s = signedInTo(slow());
    std::vector<std::string> order;
    auto save = s.cloudSave().save({{"DataGame", json{{"coinsData", 3}}}});
    save.then([&](const auto&) { order.push_back("save"); });
    auto keys = s.cloudSave().listKeys();
    keys.then([&](const auto& t) {
        order.push_back("keys");
        // A call made while results are handed out comes a frame later, like any other.
        s.cloudSave().load({"DataGame"}).then([&, at = frame()](const auto& load) {
            EXPECT_EQ(frame(), at + 1);
            EXPECT_EQ(load.value().at("DataGame").at("coinsData"), 3);
            order.push_back("load");
        });
        EXPECT_EQ(t.value(), std::vector<std::string>{"DataGame"});
    });
    std::uint64_t called = frame();
    h.frames(1);
    EXPECT_EQ(frame(), called + 1);
    EXPECT_TRUE(save.ok());
    EXPECT_TRUE(keys.ok());
    EXPECT_EQ(order, (std::vector<std::string>{"save", "keys"}));
    h.frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"save", "keys", "load"}));
}

TEST_F(DeliveryTest, InRealTimeTheLoopDoesNotWaitForTheWorker) {
    auto& s = signedInTo(slow(true));
    auto keys = s.cloudSave().listKeys();
    h.frames(1);
    EXPECT_FALSE(keys.done());  // a frame is over long before the worker is
    wait(keys);
    EXPECT_TRUE(keys.ok());
}

TEST_F(DeliveryTest, SavesQueuedBehindALockedStoreAreWrittenOnceEachToldItsOwnOutcome) {
    signedIn();
    stopServices();
    {
        // Counts the writes the service makes, from beside it.
        Database db(data.path() / "online.sqlite3");
        db.exec("CREATE TABLE writes(n INTEGER)");
        db.exec("CREATE TRIGGER counted AFTER INSERT ON player_data BEGIN INSERT INTO writes VALUES(1); END");
        db.exec(
            "CREATE TRIGGER counted_again AFTER UPDATE ON player_data BEGIN INSERT INTO writes VALUES(1); "
            "END");
    }
    auto& s = startServices();
    expectOk(s.initialize());
    expectOk(s.auth().signInAnonymously());

    Database other(data.path() / "online.sqlite3");  // another process, as far as the store can tell
    other.exec("BEGIN IMMEDIATE");
    std::vector<Task<Done>> saves;
    for (int coins = 1; coins <= 60; ++coins)
        saves.push_back(s.cloudSave().save({{"DataGame", json{{"coinsData", coins}}}}));
    // A bad one among them fails alone; a save of other keys is not joined with them.
    auto bad = s.cloudSave().save({{"DataGame", std::string("\xff")}});
    auto last = s.cloudSave().save({{"DataGame", json{{"coinsData", 61}}}});
    auto apart = s.cloudSave().save({{"Other", 1}});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    other.exec("COMMIT");

    for (const auto& t : saves)
        EXPECT_TRUE(wait(t).ok());
    EXPECT_EQ(expectError(bad).kind, ErrorKind::Validation);
    expectOk(last);
    expectOk(apart);
    EXPECT_EQ(expectOk(s.cloudSave().load({"DataGame"})).at("DataGame").at("coinsData"), 61);
    Statement writes(other, "SELECT COUNT(*) FROM writes");
    ASSERT_TRUE(writes.step());
    // The saves of DataGame were one write, or two if the first was under way before the others were queued;
    // the other key was its own.
    EXPECT_GE(writes.integer(0), 2);
    EXPECT_LE(writes.integer(0), 3);
}

}  // namespace
