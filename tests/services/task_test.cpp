// Results come back on the main loop: to callbacks, to waiting routines, and never to a component that is
// gone.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/describe.h"
#include "engine/core/routine.h"
#include "tests/services/service_fixture.h"

using namespace engine;
using namespace engine::services;

namespace {

// Loads the record the way a game component would, keeping what it got in a field.
class RecordLoader : public Component {
public:
    int delivered = 0;
    std::string coins;
    std::thread::id deliveredOn;
    bool routineDone = false;

    void load() {
        online().cloudSave().load({"DataGame"}).then(*this, [this](const Task<DataMap>& t) {
            ++delivered;
            deliveredOn = std::this_thread::get_id();
            if (t.ok() && t.value().count("DataGame"))
                coins = t.value().at("DataGame").at("coinsData").dump();
        });
    }
    Routine SaveThenLoad() {
        auto save = online().cloudSave().save({{"DataGame", nlohmann::json{{"coinsData", 42}}}});
        co_await save;
        auto loaded = online().cloudSave().load({"DataGame"});
        co_await loaded;
        coins = loaded.value().at("DataGame").at("coinsData").dump();
        routineDone = true;
    }
};

class TaskTest : public test::ServiceTest {
protected:
    // The services installed in the world, as the game has them.
    OnlineServices& installed() {
        auto& s = h.world().emplaceSystem<OnlineServices>(h.world(), settings());
        expectOk(s.initialize());
        expectOk(s.auth().signInAnonymously());
        expectOk(s.cloudSave().save({{"DataGame", nlohmann::json{{"coinsData", 5}}}}));
        return s;
    }
    RecordLoader& loader() { return h.make("Record").addComponent<RecordLoader>(); }
};

TEST_F(TaskTest, ResultsArriveInAFrameOnTheMainThread) {
    installed();
    RecordLoader& r = loader();
    r.load();
    EXPECT_EQ(r.delivered, 0);  // never inside the call
    auto probe = online().cloudSave().listKeys();
    wait(probe);  // the worker is in order: once the later call is done, the load's result ran too
    EXPECT_EQ(r.delivered, 1);
    EXPECT_EQ(r.deliveredOn, std::this_thread::get_id());
    EXPECT_EQ(r.coins, "5");

    int late = 0;
    probe.then([&](const auto&) { ++late; });  // already done: runs at once
    EXPECT_EQ(late, 1);
}

TEST_F(TaskTest, AResultForADestroyedComponentIsDropped) {
    installed();
    RecordLoader& r = loader();
    Object& holder = r.object();
    int ownerless = 0;
    r.load();
    online().cloudSave().load({"DataGame"}).then([&](const auto&) { ++ownerless; });
    h.world().destroy(holder);
    h.frames(1);  // the component is gone before its result can arrive
    wait(online().cloudSave().listKeys());
    EXPECT_EQ(ownerless, 1);
    EXPECT_EQ(h.log().countAtLevel(log::Level::Error), 0);
}

TEST_F(TaskTest, ATimedRoutineWaitsForItsTasks) {
    installed();
    RecordLoader& r = loader();
    r.startRoutine("SaveThenLoad", r.SaveThenLoad());
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!r.routineDone && std::chrono::steady_clock::now() < give_up)
        h.frames(1);
    EXPECT_TRUE(r.routineDone);
    EXPECT_EQ(r.coins, "42");
}

TEST_F(TaskTest, AQuitWaitsUntilTheSaveIsOnDiskAndItsAnswerIsHandedOut) {
    auto& s = signedIn();
    bool answered = false;
    s.cloudSave().save({{"DataGame", nlohmann::json{{"coinsData", 77}}}}).then([&](const Task<Done>& t) {
        answered = t.ok();
    });
    s.stop();  // the quit: no frame runs after it
    EXPECT_TRUE(answered);
    EXPECT_EQ(application::pendingWork(), 0);
    // A new run finds it: the save was durable once the quit's wait ended.
    stopServices();
    auto& later = startServices();
    expectOk(later.initialize());
    expectOk(later.auth().signInAnonymously());
    EXPECT_EQ(expectOk(later.cloudSave().load({"DataGame"})).at("DataGame").at("coinsData"), 77);
}

TEST_F(TaskTest, CallsAfterStopFailInsteadOfHanging) {
    auto& s = signedIn();
    s.stop();
    ServiceError e = expectError(s.cloudSave().save({{"k", 1}}));
    EXPECT_EQ(e.kind, ErrorKind::Other);
    EXPECT_EQ(application::pendingWork(), 0);
}

TEST_F(TaskTest, ReadingTheWrongSideOfATaskIsALogicError) {
    auto& s = signedIn();
    auto t = s.cloudSave().listKeys();
    EXPECT_THROW(t.value(), std::logic_error);  // not done yet
    wait(t);
    EXPECT_THROW(t.error(), std::logic_error);
}

}  // namespace
