// 200 vertical divers and drifters of every shipped kind at once, falling, facing a ship that stands still
// low on the screen, rolling their attacks and firing their volleys, lasers and guns, for 10 s of game time
// headless, with colliders. Whoever leaves below the view is replaced by a fresh copy above it, so the
// crowd holds at 200 all along; the frame includes those copies, as a wave's would.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/install.h"
#include "engine/runner/options.h"
#include "game/register.h"

namespace {

const char* const kKinds[] = {
    // divers
    "Enemy_28_Vertical", "Enemy_29_Vertical", "Enemy_30_Vertical", "Enemy_36_Vertical_T10",
    "Enemy_37_Vertical_Type10", "Enemy_39_40_Vertical_Type10", "Enemy_46_47_Vertical_Type10",
    "Enemy_48_49_Vertical_Type10",
    // drifters
    "EnemyVertical_Enemy_8", "EnemyVertical_Enemy_9", "EnemyVertical_Enemy_11", "EnemyVertical_Enemy_15",
    "EnemyVertical_Enemy_25", "EnemyVerticalFormation_Enemy_5", "EnemyVerticalFormation_Enemy_9",
    "EnemyVerticalFormation_Enemy_11", "EnemyVerticalFormation_Enemy_15", "EnemyVerticalFormation_Enemy_25",
    "EnemyVerticalFormation_Enemy_36", "EnemyVerticalFormation_Enemy_U", "Enemy_36_Vertical",
    "Enemy_37_Vertical", "Enemy_39_40", "Enemy_46_47", "Enemy_48_49_Vertical", "Enemy_51_Vertical"};
constexpr int kCrowd = 200;

struct Squadrons {
    std::unique_ptr<engine::World> world;
    std::vector<engine::TemplateRef> kinds;
    std::vector<engine::Ref<engine::Object>> crowd;
    int made = 0;

    Squadrons() {
        engine::log::setEcho(false);
        world = std::make_unique<engine::World>(ZENTHARO_CONTENT_DIR);
        engine::RunOptions options;
        options.headless = true;
        engine::installEngine(*world, options);
        game::registerClasses();
        world->content().addScene("Bench", R"({"objects": [
            {"name": "Main Camera", "position": [0, 0, -10], "components": [{"component": "Camera"}]},
            {"template": "PoolObject"}, {"template": "PoolObjectBulletEnemy"},
            {"name": "Player", "tag": "Player", "layer": "Player", "position": [0, -3.6, 0], "components": [
                {"component": "Body", "fields": {"kind": "kinematic"}},
                {"component": "Circle", "fields": {"radius": 0.4, "trigger": true}}]},
            {"name": "Destructor", "tag": "Destructor", "position": [0, -10.5, 0], "components": [
                {"component": "Box", "fields": {"size": [14, 2], "trigger": true}}]}]})");
        world->loadScene("Bench");
        world->runFrame();
        engine::random().reseed(3);
        for (const char* k : kKinds)
            kinds.push_back(world->findTemplate(k));
        // The first crowd spread over the view, so the plateau starts at once.
        for (int i = 0; i < kCrowd; ++i)
            crowd.push_back(make(engine::random().range(-4.5f, 5.5f)));
    }
    ~Squadrons() {
        engine::shutdownEngine(*world);
        world.reset();
    }
    engine::Ref<engine::Object> make(float y) {
        engine::TemplateRef t = kinds[static_cast<std::size_t>(made++) % kinds.size()];
        return world->instantiate(t, engine::Vec3{engine::random().range(-2.6f, 2.6f), y, 0}, 0.0f);
    }
    // Copies for those gone, above the top of the view.
    void refill() {
        for (auto& e : crowd)
            if (!e) e = make(engine::random().range(5.5f, 7.5f));
    }
};

void DiversAndDriftersAtTwoHundred(benchmark::State& state) {
    Squadrons s;
    // 2 s: the pools have grown to the first attacks.
    for (int i = 0; i < 120; ++i) {
        s.world->runFrame();
        s.refill();
    }
    const int madeBefore = s.made;
    std::uint64_t allocations = 0, inCopies = 0;
    for (auto _ : state) {
        std::uint64_t before = bench::allocationCount();
        s.world->runFrame();
        std::uint64_t framed = bench::allocationCount();
        s.refill();
        allocations += bench::allocationCount() - before;
        inCopies += bench::allocationCount() - framed;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // What the frame itself allocates, the replacing copies left out: bullets made anew and the pools
    // growing.
    state.counters["allocs_in_the_frame"] = static_cast<double>(allocations - inCopies) / frames;
    state.counters["replaced"] = s.made - madeBefore;
    state.counters["objects"] = static_cast<double>(s.world->objects().size());
}
// 600 frames: 10 s of game time.
BENCHMARK(DiversAndDriftersAtTwoHundred)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
