#pragma once
// A lab played headless to its end, as `zentharo --headless` plays it, for the lab tests to read its trace.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runner/options.h"
#include "engine/runner/session.h"
#include "game/setup.h"

namespace test {

// A data folder of the lab's own, so labs run side by side never share a store.
inline std::filesystem::path labDataDir(const std::string& lab) {
    auto dir =
        std::filesystem::temp_directory_path() / ("zentharo-" + lab + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

// Plays the run to its end and hands back its trace's lines as written; the data folder and trace go.
inline std::vector<std::string> playTrace(const engine::RunOptions& o) {
    engine::log::setEcho(false);
    {
        engine::Session s(o, game::gameSetup());
        while (s.step()) {
        }
    }
    std::vector<std::string> lines;
    std::ifstream trace(o.traceFile);
    for (std::string line; std::getline(trace, line);)
        lines.push_back(std::move(line));
    std::filesystem::remove_all(o.dataDir);
    std::filesystem::remove(o.traceFile);
    return lines;
}

}  // namespace test
