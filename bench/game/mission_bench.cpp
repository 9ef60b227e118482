// The first mission played headless by its script, as
//     zentharo --headless --sign-in anonymous --scene Level_1 --seconds 200 --input
//     tests/game/scripts/play_mission.json
// plays it: how many times faster than real time its 12,000 frames run, and how often a frame reaches the
// heap once the mission is under way. The first 2,000 frames (33 s) are its warm-up: the scene loads, the
// services answer, every kind of enemy and wave comes for the first time and the pools grow. Play goes on
// until the mission script reaches its ending step; the rest is the mission's end (the cloud save, the bonus
// count, the panels), counted apart.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/runner/session.h"
#include "game/mission/Level.h"
#include "game/setup.h"

namespace {

constexpr std::uint64_t kWarmUp = 2000, kFrames = 12000;
constexpr int kEndStep = 16;  // the mission script's step that ends the mission

struct Counts {
    std::uint64_t allocations = 0, framesAllocating = 0, frames = 0;
    void add(std::uint64_t n) {
        allocations += n;
        framesAllocating += n > 0;
        ++frames;
    }
    double perFrame() const {
        return frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    }
};

void ScriptedMissionHeadless(benchmark::State& state) {
    engine::log::setEcho(false);
    Counts play, ending;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string pattern = (std::filesystem::temp_directory_path() / "zentharo-bench-XXXXXX").string();
        const std::filesystem::path folder = ::mkdtemp(pattern.data());
        engine::RunOptions o;
        o.headless = true;
        o.signIn = "anonymous";
        o.scene = "Level_1";
        o.frames = kFrames;
        o.seed = 1;
        o.inputFile = ZENTHARO_SOURCE_DIR "/tests/game/scripts/play_mission.json";
        o.contentDirs = {ZENTHARO_CONTENT_DIR};
        o.dataDir = folder;
        auto session = std::make_unique<engine::Session>(o, game::gameSetup());
        play = ending = {};
        state.ResumeTiming();

        const auto t0 = std::chrono::steady_clock::now();
        engine::Ref<game::Level> level;
        bool ended = false;
        for (std::uint64_t frame = 1;; ++frame) {
            const std::uint64_t before = bench::allocationCount();
            if (!session->step()) break;
            const std::uint64_t made = bench::allocationCount() - before;
            if (!level) level = session->world().findFirst<game::Level>();
            if (ended)
                ending.add(made);
            else if (frame > kWarmUp)
                play.add(made);
            ended = ended || (level && level->ripeat >= kEndStep);
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

        state.PauseTiming();
        session.reset();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    state.counters["times_real_time"] = static_cast<double>(kFrames) / 60.0 / seconds;
    state.counters["allocs_per_frame_in_play"] = play.perFrame();
    state.counters["frames_allocating_in_play"] = static_cast<double>(play.framesAllocating);
    state.counters["play_frames"] = static_cast<double>(play.frames);
    state.counters["end_frames"] = static_cast<double>(ending.frames);
    state.counters["allocs_per_frame_at_the_end"] = ending.perFrame();
    state.counters["frames_allocating_at_the_end"] = static_cast<double>(ending.framesAllocating);
}
BENCHMARK(ScriptedMissionHeadless)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
