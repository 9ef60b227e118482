// The engine core's costs: resuming routines, copying templates, stepping components. Each reports the median
// (and the spread) of five repetitions.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

class Ticker : public Component {
public:
    int ticks = 0;
    void frameStep(float) override { ++ticks; }
    Routine EveryFrame() {
        for (;;) {
            co_await nextFrame();
            ++ticks;
        }
    }
};

struct Quiet {
    Quiet() { log::setEcho(false); }
};

// 100,000 routines waiting one frame each; one frame resumes all of them.
void RoutinesResumedInOneFrame(benchmark::State& state) {
    Quiet q;
    World world("");
    const int n = static_cast<int>(state.range(0));
    auto& t = world.createObject("ticker").addComponent<Ticker>();
    world.runFrame();
    for (int i = 0; i < n; ++i)
        t.startRoutine("EveryFrame", t.EveryFrame());
    world.runFrame();
    std::uint64_t before = bench::allocationCount();
    for (auto _ : state)
        world.runFrame();
    // Seconds per routine (printed with an SI prefix: 15n is 15 ns).
    state.counters["per_routine"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(RoutinesResumedInOneFrame)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A ten-object template: instantiate a copy and destroy it again.
void InstantiateAndDestroyTenObjects(benchmark::State& state) {
    Quiet q;
    World world("");
    world.content().addTemplate("Squad", R"({"name": "Squad", "children": [
        {"name": "A"}, {"name": "B"}, {"name": "C", "children": [{"name": "C1"}, {"name": "C2"}]},
        {"name": "D"}, {"name": "E", "children": [{"name": "E1"}, {"name": "E2"}]}]})");
    TemplateRef t = world.findTemplate("Squad");
    for (auto _ : state) {
        Object* o = world.instantiate(t, Vec3{0, 0, 0});
        world.destroy(*o);
        world.runFrame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(InstantiateAndDestroyTenObjects)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One frame of 5,000 objects, each with one component that has a frame step.
void FrameOfFiveThousandComponents(benchmark::State& state) {
    Quiet q;
    World world("");
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        world.createObject("o").addComponent<Ticker>();
    world.runFrame();
    for (auto _ : state)
        world.runFrame();
    state.counters["per_component"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameOfFiveThousandComponents)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
