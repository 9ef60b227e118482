// A barrage kept at a plateau of live bullets: guns and builders fire the behaviour kinds (wave, boost,
// homing, rolling from guns; alteration, flame, boom, interval from builders), every bullet made anew and
// destroyed as it ends, for 10 s of game time headless, without colliders. One unit of eight emitters keeps
// about 1,000 bullets alive; 5 and 10 units keep 5,000 and 10,000.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/install.h"
#include "engine/runner/options.h"
#include "game/Barrage/BulletComponent.h"
#include "game/register.h"

namespace {

// The bullet kinds: a sprite, the bullet component and (but for the wave bullet) one behaviour.
struct Kind {
    const char* name;
    const char* bullet;
    const char* behaviour;
};
const Kind kKinds[] = {
    {"BenchWave", "WaveBulletComponent", nullptr},
    {"BenchBoost", "BulletComponent", R"({"component": "BoostComponent"})"},
    {"BenchHoming", "BulletComponent", R"({"component": "HomingComponent"})"},
    {"BenchRolling", "BulletComponent", R"({"component": "Rolling"})"},
    {"BenchAlteration", "BulletComponent",
     R"({"component": "AlterationComponent", "fields": {"alterationObject": "BenchRolling"}})"},
    {"BenchFlame", "BulletComponent", R"({"component": "FlameComponent"})"},
    {"BenchBoom", "BulletComponent", R"({"component": "BoomComponent"})"},
    {"BenchInterval", "BulletComponent",
     R"({"component": "IntervalComponent", "fields": {"activeTime": 0.5, "waitTime": 0.25, "waitRound": 2}})"},
};
// The first four from guns, the rest from builders.
constexpr int kGunKinds = 4;

std::string bulletTemplate(const Kind& k) {
    std::string components =
        R"({"component": "Sprite", "fields": {"sprite": "orb", "sortingLayer": "Foreground"}},
        {"component": ")" +
        std::string(k.bullet) + R"(", "fields": {"life": 2.5, "minLife": 1}})";
    if (k.behaviour) components += std::string(", ") + k.behaviour;
    return R"({"name": ")" + std::string(k.name) + R"(", "tag": "EnemyShot", "components": [)" + components +
           "]}";
}

const char* kGun =
    R"("shootInterval": 0.1, "multipleLauncher": 5, "volleyShot": 1, "ammoNumber": 0, "sprayAngle": 360)";
const char* kBuilder =
    R"("buildTime": 0.02, "bulletNumberPerBuild": 8, "waitTimeToActive": 0.2, "buildInterval": 0.5)";

struct Barrage {
    std::unique_ptr<engine::World> world;

    explicit Barrage(int units) {
        engine::log::setEcho(false);
        world = std::make_unique<engine::World>(ZENTHARO_CONTENT_DIR);
        engine::RunOptions options;
        options.headless = true;
        engine::installEngine(*world, options);
        game::registerClasses();
        for (const Kind& k : kKinds)
            world->content().addTemplate(k.name, bulletTemplate(k));
        // A view wide enough that bullets end by their life, so the plateau is the emitters' rate times it.
        world->content().addScene("Bench", R"({"objects": [
            {"name": "Camera", "position": [0, 0, -10], "components": [
                {"component": "Camera", "fields": {"orthographicSize": 30}}]},
            {"name": "Player", "tag": "Player", "position": [0, -12, 0]}]})");
        world->loadScene("Bench");
        world->runFrame();
        int n = 0;
        for (int u = 0; u < units; ++u)
            for (int k = 0; k < 8; ++k)
                add(n++, std::string(k < kGunKinds ? R"({"component": "Gunner")"
                                                   : R"({"component": "BulletBuilder")") +
                             R"(, "fields": {"bullet": ")" + kKinds[k].name + R"(", )" +
                             (k < kGunKinds ? kGun : kBuilder) + "}}");
    }
    ~Barrage() {
        engine::shutdownEngine(*world);
        world.reset();
    }
    // An emitter on a grid around the centre.
    void add(int index, const std::string& component) {
        const std::string name = "Emitter" + std::to_string(index);
        world->content().addTemplate(name,
                                     R"({"name": ")" + name + R"(", "components": [)" + component + "]}");
        const float x = static_cast<float>(index % 9 - 4) * 2.5f,
                    y = static_cast<float>(index / 9 % 9 - 4) * 2.5f;
        world->instantiate(world->findTemplate(name), engine::Vec3{x, y, 0});
    }
    std::size_t live() const { return world->findAll<game::BulletComponent>().size(); }
};

void BarrageAtAPlateau(benchmark::State& state) {
    Barrage b(static_cast<int>(state.range(0)));
    // 5 s: every kind has lived and died a few times over.
    for (int i = 0; i < 300; ++i)
        b.world->runFrame();
    const std::size_t atStart = b.live();
    double liveSum = 0;
    int samples = 0, frame = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        std::uint64_t before = bench::allocationCount();
        b.world->runFrame();
        allocations += bench::allocationCount() - before;
        // Counting walks every object: twice a second, outside the timing.
        if (++frame % 30 == 0) {
            state.PauseTiming();
            liveSum += static_cast<double>(b.live());
            ++samples;
            state.ResumeTiming();
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["live_bullets"] = liveSum / samples;
    state.counters["live_at_start"] = static_cast<double>(atStart);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
// 600 frames: 10 s of game time.
BENCHMARK(BarrageAtAPlateau)
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// What one bullet costs the heap: a copy of a bullet template made and destroyed.
void OneBulletMadeAndDestroyed(benchmark::State& state) {
    Barrage b(0);
    engine::TemplateRef t = b.world->findTemplate("BenchRolling");
    std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        engine::Object* o = b.world->instantiate(t, engine::Vec3{0, 0, 0});
        b.world->runFrame();
        b.world->destroy(*o);
        b.world->runFrame();
    }
    state.counters["allocs_per_bullet"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(OneBulletMadeAndDestroyed)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
