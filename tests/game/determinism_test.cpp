// Headless runs repeat exactly: the same scripted mission, run twice side by side on a machine kept busy, one
// of the two with every online-service call slowed down, writes the same trace line for line and ends with
// the same labels on screen. Only the player's id and the data folder differ.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Headless {
    fs::path folder;
    pid_t pid = -1;

    fs::path data() const { return folder / "data"; }
    fs::path trace() const { return folder / "trace.jsonl"; }
    fs::path screen() const { return folder / "ui.json"; }
};

// Starts `zentharo --headless` on the mission script, its UI dump going to a file.
Headless start(const fs::path& folder, std::vector<std::string> extra) {
    Headless r{folder};
    fs::create_directories(folder);
    std::vector<std::string> args = {
        ZENTHARO_EXE, "--headless",
        "--sign-in",  "anonymous",
        "--scene",    "Level_1",
        "--seconds",  "200",
        "--seed",     "7",
        "--input",    fs::path(ZENTHARO_CONTENT_DIR).parent_path() / "tests/game/scripts/play_mission.json",
        "--content",  ZENTHARO_CONTENT_DIR,
        "--data-dir", r.data(),
        "--trace",    r.trace(),
        "--dump-ui"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, r.screen().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    EXPECT_EQ(posix_spawn(&r.pid, argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    return r;
}

int exitCode(const Headless& r) {
    int status = 0;
    if (::waitpid(r.pid, &status, 0) != r.pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The trace's lines, with what is each run's own put in words: the data folder and 24-hex-digit player ids.
std::vector<std::string> linesOf(const Headless& r) {
    std::vector<std::string> out;
    std::ifstream in(r.trace());
    std::string data = r.data().string();
    for (std::string line; std::getline(in, line);) {
        for (auto at = line.find(data); at != std::string::npos; at = line.find(data))
            line.replace(at, data.size(), "<data>");
        for (std::size_t i = 0; i + 24 <= line.size(); ++i)
            if (line.find_first_not_of("0123456789abcdef", i) >= i + 24) line.replace(i, 24, "<player>");
        out.push_back(line);
    }
    return out;
}

std::string contentOf(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Determinism, TwoRunsSideBySideOnABusyMachineWriteTheSameTrace) {
    fs::path root = fs::temp_directory_path() / ("zentharo-determinism-" + std::to_string(::getpid()));
    fs::remove_all(root);

    // Every core busy while both runs go on.
    std::atomic<bool> done{false};
    std::vector<std::thread> busy;
    for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
        busy.emplace_back([&done] {
            volatile std::uint64_t spin = 0;
            while (!done.load(std::memory_order_relaxed))
                spin = spin + 1;
        });
    Headless quick = start(root / "quick", {});
    // Each call 40 ms on the worker: hundreds of headless frames, were the loop not to wait for the answer.
    Headless slow = start(root / "slow", {"--service-fault", "latency=40"});
    int quickExit = exitCode(quick), slowExit = exitCode(slow);
    done = true;
    for (auto& t : busy)
        t.join();
    ASSERT_EQ(quickExit, 0);
    ASSERT_EQ(slowExit, 0);

    std::vector<std::string> a = linesOf(quick), b = linesOf(slow);
    ASSERT_GT(a.size(), 20u);
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        ASSERT_EQ(a[i], b[i]) << "line " << i + 1;
    EXPECT_EQ(a.size(), b.size());
    // The record arrived in the second frame, before the mission began, and progress was saved after it.
    auto line = [&a](const std::string& text) {
        for (const std::string& l : a)
            if (l.find(text) != std::string::npos) return nlohmann::json::parse(l);
        return nlohmann::json();
    };
    EXPECT_EQ(line("No data available for the player.").value("frame", 0), 2);
    EXPECT_FALSE(line("Saved dataGame").is_null());
    EXPECT_EQ(contentOf(quick.screen()), contentOf(slow.screen()));
    fs::remove_all(root);
}

}  // namespace
