/*
 * Turns the command line into one RunOptions value, or into one error message, and keeps the help
 * text. parseOptions walks the arguments once from left to right and stops at the first one it
 * cannot accept, so a caller gets either complete options or nothing. Numbers pass through two
 * strict helpers that must use up the whole argument, and run lengths are then held to a shared
 * range. The one rule that spans two options, seconds against frames, is checked after the walk.
 */
#include "engine/runner/options.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
namespace {

// The whole argument must be the number: "12x" stops at the x and is refused, as is an empty
// argument or one too large for T. With the unsigned types used here, from_chars takes no sign and
// no leading space either, so "-1" fails instead of wrapping round.
template <class T>
bool parseNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A run is measured in frames of 1/60 s, and a limit of 0 frames would mean no limit at all, so the smallest
// run is one frame; the largest is a day of game time, well inside what the frame counter holds.
constexpr std::uint64_t kFramesPerSecond = 60;
// 24 * 60 * 60 * 60 is 5184000 frames. Both --seconds and --frames are checked against this one
// limit.
constexpr std::uint64_t kMaxFrames = 24 * 60 * 60 * kFramesPerSecond;

// Plain decimal only ("2", "2.5", ".5"): no sign, exponent, hex, inf or nan, so what is typed is what runs.
bool parseSeconds(std::string_view s, double& out) {
    // Counting first settles the form, since from_chars alone would also accept a minus sign,
    // "inf" and "nan". "2." and ".5" pass; "." has no digit and "1.2.3" has two dots, so both are
    // refused.
    std::size_t digits = 0, dots = 0;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++dots;
        else
            return false;
    }
    if (digits == 0 || dots > 1) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::fixed);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Shared by the --seconds and --frames errors. The upper end is worked out from kMaxFrames, giving
// 86400 s and 5184000 frames, so it follows a change of that limit.
std::string frameRange() {
    return "from one frame (1/60 s) to a day (" + std::to_string(kMaxFrames / kFramesPerSecond) + " s, " +
           std::to_string(kMaxFrames) + " frames)";
}

}  // namespace

// An option added to parseOptions needs its line here by hand. The 10 s given for --headless is
// not filled in by parseOptions, which leaves both limits unset when neither is given.
std::string usage() {
    return "usage: zentharo [--headless] [--scene NAME] [--seconds S | --frames N] [--seed N]\n"
           "                [--input FILE] [--trace FILE] [--dump-ui] [--content DIR] [--data-dir DIR]\n"
           "                [--sign-in anonymous] [--service-fault CALL=KIND] [--offline]\n"
           "  --headless       run without window or sound, as fast as possible (10 s unless told)\n"
           "  --scene NAME     start in this scene\n"
           "  --seconds S      stop after S seconds of loop time (60 frames a second)\n"
           "  --frames N       stop after N frames\n"
           "  --seed N         seed the game's random source\n"
           "  --input FILE     play a script of timed input (JSON)\n"
           "  --trace FILE     write log lines, scene loads and time scale changes as JSON lines\n"
           "  --dump-ui        at the end, print every active text label as JSON\n"
           "  --content DIR    read the design data from DIR (repeatable: the folders add up)\n"
           "  --data-dir DIR   keep the player's data in DIR\n"
           "  --sign-in anonymous   sign in before the first scene loads\n"
           "  --service-fault CALL=KIND   make an online-service call fail (repeatable)\n"
           "  --offline        report the network as unreachable\n";
}

std::optional<RunOptions> parseOptions(int argc, const char* const* argv, std::string& error) {
    // A single-valued option given twice keeps its last value, while --content and --service-fault
    // append to their lists in the order given.
    RunOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the following argument, whatever it looks like, and moves i on so that the loop
        // does not read it as an option. For "--frames 120" at i = 1 it reads argv[2] and leaves i
        // at 2, and the loop goes on at 3. After a false return the error is already set.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dump-ui") {
            o.dumpUi = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later on the line still ends in an error
            // instead of help.
            o.help = true;
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            o.scene = v;
        } else if (a == "--seconds") {
            double s;
            if (!value(v)) return std::nullopt;
            if (!parseSeconds(v, s)) {
                error = "--seconds needs a plain decimal number of seconds, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            // Checked as the frames it will run; the cap also keeps the rounding from overflowing.
            if (!(s * kFramesPerSecond >= 0.5 && s * kFramesPerSecond <= kMaxFrames)) {
                // 0.008 s is 0.48 frames and lands here, while 0.009 s is 0.54 frames and passes.
                // At the top, 86400 s is exactly kMaxFrames and still passes.
                error = "--seconds must run " + frameRange() + ", not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--frames") {
            std::uint64_t n;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n)) {
                error = "--frames needs a whole number, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            if (n == 0 || n > kMaxFrames) {
                error = "--frames must run " + frameRange() + ", not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed") {
            std::uint64_t n;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n)) {
                error = "--seed needs a whole number, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            // Zero is a seed like any other: the optional tells it apart from no seed given.
            o.seed = n;
        } else if (a == "--input") {
            if (!value(v)) return std::nullopt;
            o.inputFile = std::string(v);
        } else if (a == "--trace") {
            if (!value(v)) return std::nullopt;
            o.traceFile = std::string(v);
        } else if (a == "--content") {
            if (!value(v)) return std::nullopt;
            o.contentDirs.emplace_back(std::string(v));
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            // An empty name would quietly mean the default folder, the player's own data.
            if (v.empty()) {
                error = "--data-dir needs a folder, not an empty name";
                return std::nullopt;
            }
            o.dataDir = std::string(v);
        } else if (a == "--sign-in") {
            if (!value(v)) return std::nullopt;
            if (v != "anonymous") {
                error = "--sign-in knows only \"anonymous\"";
                return std::nullopt;
            }
            o.signIn = v;
        } else if (a == "--service-fault") {
            if (!value(v)) return std::nullopt;
            // Kept as typed; the CALL=KIND form is not checked here.
            o.serviceFaults.emplace_back(v);
        } else {
            error = "unknown option \"" + std::string(a) + "\"";
            return std::nullopt;
        }
    }
    // Tested after the loop so that the order of the two options does not matter.
    if (o.seconds && o.frames) {
        error = "give --seconds or --frames, not both";
        return std::nullopt;
    }
    return o;
}

}  // namespace engine
