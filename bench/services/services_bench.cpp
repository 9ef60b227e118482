// The online services' costs on this machine's disk: a cloud save and load round trip through the main loop,
// and 1,000 saves in a row, each its own durable transaction (WAL, synchronous=FULL).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/online_services.h"

using namespace engine;
using namespace engine::services;

namespace {

// A fresh data folder, a world and the services signed in; removed at the end.
struct Signed {
    std::filesystem::path folder;
    World world{""};
    std::unique_ptr<OnlineServices> services;

    Signed() {
        log::setEcho(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "zentharo-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        ServiceSettings s;
        s.folder = folder;
        services = std::make_unique<OnlineServices>(world, std::move(s));
        world.addSystem(*services);  // as installed: results are handed out in the frames
        wait(services->initialize());
        wait(services->auth().signInAnonymously());
    }
    ~Signed() {
        world.removeSystem(*services);
        services.reset();
        std::filesystem::remove_all(folder);
    }
    // Runs frames, as fast as they go, until the result is delivered.
    template <class T>
    void wait(const Task<T>& t) {
        while (!t.done()) {
            world.runFrame();
            if (!t.done()) std::this_thread::yield();
        }
        if (t.failed()) throw std::runtime_error(t.error().message);
    }
};

// The player record as the game stores it.
nlohmann::json record(int coins) {
    return {{"missiliData", 10},
            {"coinsData", coins},
            {"magneteData", 10},
            {"shieldData", 10},
            {"levelPlayerData", 1},
            {"selectIndexData", 0},
            {"missionIndexData", 3},
            {"worldsActiveData", 2},
            {"volumeMusicsData", 0.8},
            {"volumeSoundsData", 1.0},
            {"namePlayerData", "Pilot7"},
            {"dataTermConsent", "accepted"},
            {"isFirstAccess", false},
            {"shipsData", std::vector<bool>(9, true)},
            {"worldsData", std::vector<bool>(10, false)},
            {"levelWorldData", std::vector<int>(10, 4)}};
}

void CloudSaveAndLoadRoundTrip(benchmark::State& state) {
    Signed s;
    int coins = 0;
    for (auto _ : state) {
        s.wait(s.services->cloudSave().save({{"DataGame", record(++coins)}}));
        auto loaded = s.services->cloudSave().load({"DataGame"});
        s.wait(loaded);
        if (loaded.value().at("DataGame").at("coinsData") != coins)
            state.SkipWithError("read back another value");
    }
}
BENCHMARK(CloudSaveAndLoadRoundTrip)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void ThousandDurableSavesInARow(benchmark::State& state) {
    Signed s;
    for (auto _ : state) {
        // Each waited for: saves queued behind one another would join and be written once.
        for (int i = 0; i < 1000; ++i)
            s.wait(s.services->cloudSave().save({{"DataGame", record(i)}}));
    }
    state.counters["per_save"] =
        benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(ThousandDurableSavesInARow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
