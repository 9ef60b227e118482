// Two hundred lateral enemies and path shooters flying their paths and firing at a ship for 60 s of game
// time, headless, every shot rolled at 100 %. The pooled shooters take every flash and bullet from the
// scene's pools, so once the pools have grown to what is in flight a frame allocates nothing. The gun
// children and the ring shooter make their bullets anew, as the barrage and rings do; the second run adds
// them. What the pooled group still allocates comes from the enemy beam: each touch of the ship makes
// its hit effect anew, as the beam does, and each beam warns once that the bare ship here lacks the ship's
// components.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/install.h"
#include "engine/runner/options.h"
#include "game/core/PoolObject.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/register.h"
#include "game/squadrons/Enemy_Lateral/LateralEnemy.h"
#include "game/squadrons/PathShooter.h"

namespace {

// Every member that fires from the pools, and the ones that make their bullets.
const char* const kPooled[] = {"Enemy_28_Lateral",  "Enemy_36_Lateral", "Enemy_43_Lateral",
                               "Enemy_37_Lateral",  "Enemy_41_Lateral", "Enemy_42_Lateral",
                               "Enemy_26_Path_III", "Enemy_28",         "Enemy_28_III"};
const char* const kMaking[] = {"Enemy_46_47_Lateral", "Enemy_48_49_Lateral", "Enemy_50_Lateral", "Enemy_27"};

struct Squadrons {
    std::unique_ptr<engine::World> world;

    explicit Squadrons(const std::vector<const char*>& kinds, int count) {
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
                {"component": "Circle", "fields": {"radius": 0.4, "trigger": true}}]}]})");
        world->loadScene("Bench");
        world->runFrame();
        for (int i = 0; i < count; ++i) {
            const char* kind = kinds[static_cast<std::size_t>(i) % kinds.size()];
            float side = i % 2 ? 3.3f : -3.3f;
            engine::Object* e = world->instantiate(
                world->findTemplate(kind), engine::Vec3{side, 1 + static_cast<float>(i % 7) * 0.5f, 0});
            // As the wave pack names a path: every built-in one in turn.
            if (auto* l = e->getComponent<game::LateralEnemy>()) {
                l->typePath = "path_" + std::to_string(i % 10 + 1);
                l->shotChange = 100;
            }
            if (auto* p = e->getComponent<game::PathShooter>()) p->shotChange = 100;
        }
    }
    ~Squadrons() {
        engine::shutdownEngine(*world);
        world.reset();
    }
    // Copies the two pools have made: they keep them as children of their objects.
    std::size_t pooled() const {
        std::size_t n = 0;
        if (auto* p = game::PoolObject::instance.get())
            n += static_cast<std::size_t>(p->object().childCount());
        if (auto* p = game::PoolObjectBulletEnemy::instance.get())
            n += static_cast<std::size_t>(p->object().childCount());
        return n;
    }
};

void Measure(benchmark::State& state, const std::vector<const char*>& kinds) {
    Squadrons s(kinds, 200);
    // 20 s: every routine has run through its longest cycle and the pools have grown to the peak.
    for (int i = 0; i < 20 * 60; ++i)
        s.world->runFrame();
    const std::size_t grown = s.pooled();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        std::uint64_t before = bench::allocationCount();
        s.world->runFrame();
        allocations += bench::allocationCount() - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["pooled"] = static_cast<double>(s.pooled());
    state.counters["pool_grew_while_measured"] = static_cast<double>(s.pooled() - grown);
}

void PooledShootersFiring(benchmark::State& state) {
    Measure(state, {std::begin(kPooled), std::end(kPooled)});
}
void EveryKindFiring(benchmark::State& state) {
    std::vector<const char*> all{std::begin(kPooled), std::end(kPooled)};
    all.insert(all.end(), std::begin(kMaking), std::end(kMaking));
    Measure(state, all);
}
// 3,600 frames: 60 s of game time, five times over.
void SixtySecondsFiveTimes(benchmark::internal::Benchmark* b) {
    b->Iterations(3600)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(PooledShootersFiring)->Apply(SixtySecondsFiveTimes);
BENCHMARK(EveryKindFiring)->Apply(SixtySecondsFiveTimes);

}  // namespace

BENCHMARK_MAIN();
