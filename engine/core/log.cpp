#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {

struct Registry {
    std::recursive_mutex mutex;
    std::vector<std::pair<int, Sink>> sinks;
    int next = 1;
    bool echo = true;
    // The outermost write reuses these, so that a line allocates nothing once they have room for it.
    int depth = 0;
    Line line;
    std::vector<std::pair<int, Sink>> walking;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

std::string_view levelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "info";
}

void write(Level level, std::string_view text) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // A sink may write a line too: that one makes its own buffers.
    Line ownLine;
    std::vector<std::pair<int, Sink>> ownSinks;
    const bool outermost = r.depth == 0;
    Line& line = outermost ? r.line : ownLine;
    auto& sinks = outermost ? r.walking : ownSinks;
    line.level = level;
    line.text.assign(text);
    if (r.echo) std::fprintf(stderr, "[%s] %s\n", levelName(level).data(), line.text.c_str());
    // A sink may add or remove sinks; walk a copy.
    sinks = r.sinks;
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(r.depth);
    for (auto& [id, sink] : sinks)
        sink(line);
    sinks.clear();
}

int addSink(Sink sink) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    int id = r.next++;
    r.sinks.emplace_back(id, std::move(sink));
    return id;
}

void removeSink(int id) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.sinks, [id](const auto& s) { return s.first == id; });
}

void setEcho(bool on) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.echo = on;
}

Capture::Capture() : sink_(addSink([this](const Line& l) { lines_.push_back(l); })) {}
Capture::~Capture() {
    removeSink(sink_);
}

std::vector<std::string> Capture::texts() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& l : lines_)
        out.push_back(l.text);
    return out;
}

bool Capture::contains(std::string_view text) const {
    return count(text) > 0;
}

int Capture::count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

int Capture::countAtLevel(Level level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

}  // namespace engine::log
