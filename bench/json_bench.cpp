// Reading outside JSON (records, input scripts) with the nesting limit: the cost per value must not grow
// with the length of a list.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/json_parse.h"

namespace {

// A list of n small objects, as a long input script or a big record holds them.
std::string listOf(long n) {
    std::string text = "[";
    for (long i = 0; i < n; ++i) {
        if (i) text += ',';
        text += R"({"t": )" + std::to_string(i) + R"(, "tap": "Canvas/Go"})";
    }
    return text + "]";
}

void ParseListOfSmallObjects(benchmark::State& state) {
    const std::string text = listOf(state.range(0));
    for (auto _ : state) {
        auto j = engine::parseJson(text);
        benchmark::DoNotOptimize(j);
    }
    // Seconds per object (printed with an SI prefix): the same at both lengths when parsing is linear.
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseListOfSmallObjects)
    ->Arg(10000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
