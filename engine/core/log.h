#pragma once
// The game's log: info, warning and error lines kept with their exact text. Sinks let the runner print and
// trace them and let tests capture them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error };

struct Line {
    Level level;
    std::string text;
};

std::string_view levelName(Level level);

void write(Level level, std::string_view text);
inline void info(std::string_view text) {
    write(Level::Info, text);
}
inline void warning(std::string_view text) {
    write(Level::Warning, text);
}
inline void error(std::string_view text) {
    write(Level::Error, text);
}

// Lines that name a player or carry an ad network's data go to the log of a debug build only.
#ifdef NDEBUG
inline constexpr bool kDebugBuild = false;
#else
inline constexpr bool kDebugBuild = true;
#endif
inline void debugInfo(std::string_view text) {
    if constexpr (kDebugBuild) write(Level::Info, text);
}

// Outside text quoted in a line (a script, a command line, a stored value): control characters become \n, \r,
// \t or \xNN and bytes that are not UTF-8 become \xNN, so the line stays one readable line.
std::string printable(std::string_view text);
// At most about max bytes: cut at the start of a character, with "..." and the whole length when it is cut.
std::string shortened(std::string_view text, std::size_t max);

using Sink = std::function<void(const Line&)>;

// Adds a sink; the returned id removes it again.
int addSink(Sink sink);
void removeSink(int id);

// Whether lines go to standard error as well (on by default, off in tests).
void setEcho(bool on);

// Collects every line written while it lives; tests read it.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    std::vector<std::string> texts() const;
    bool contains(std::string_view text) const;
    // How many lines have exactly this text.
    int count(std::string_view text) const;
    int countAtLevel(Level level) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int sink_;
};

}  // namespace engine::log
