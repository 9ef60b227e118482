#pragma once
// The command line of zentharo.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RunOptions {
    bool headless = false;
    std::string scene;              // empty: the game's first scene
    std::optional<double> seconds;  // loop seconds (frames / 60)
    std::optional<std::uint64_t> frames;
    std::optional<std::uint64_t> seed;
    std::filesystem::path inputFile;
    std::filesystem::path traceFile;
    bool dumpUi = false;
    // The design data: --content, repeatable, the folders adding up; none: the built-in default.
    std::vector<std::filesystem::path> contentDirs;
    std::filesystem::path dataDir;           // the player's data folder; empty: the platform default
    std::vector<std::string> serviceFaults;  // --service-fault, repeatable
    bool offline = false;
    std::string signIn;  // --sign-in anonymous
    bool help = false;
};

// Parses argv; on a bad command line returns nothing and sets error.
std::optional<RunOptions> parseOptions(int argc, const char* const* argv, std::string& error);
std::string usage();

}  // namespace engine
