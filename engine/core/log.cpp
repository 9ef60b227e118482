/*
 * One registry for the process holds the sinks and the echo switch behind a recursive mutex.
 * write() prints to stderr when echo is on, then calls the sinks while still holding the lock, and
 * the recursive mutex is what lets a sink log or change the sinks from inside that call. Capture
 * keeps itself registered as a sink for as long as it lives.
 */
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

// The length of the well-formed UTF-8 character at the start of s, or 0.
std::size_t utf8Length(std::string_view s) {
    // The text must not be empty, as byte 0 is read before the size is looked at.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b = byte(0);
    // The lead byte gives the length: 0xc3 announces two bytes. ASCII yields 0 here, so
    // printable() handles it separately.
    std::size_t n = b >= 0xc2 && b <= 0xdf ? 2 : b >= 0xe0 && b <= 0xef ? 3 : b >= 0xf0 && b <= 0xf4 ? 4 : 0;
    if (n == 0 || s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((byte(i) & 0xc0) != 0x80) return 0;
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    if ((b == 0xe0 && byte(1) < 0xa0) || (b == 0xed && byte(1) > 0x9f) || (b == 0xf0 && byte(1) < 0x90) ||
        (b == 0xf4 && byte(1) > 0x8f))
        return 0;
    return n;
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        auto c = static_cast<unsigned char>(text[0]);
        std::size_t n = c >= 0x80 ? utf8Length(text) : 1;
        // A malformed byte is escaped alone: 0xff becomes "\xff" and reading resumes at the very
        // next byte.
        if (c >= 0x20 && c != 0x7f && n > 0) {
            out.append(text.substr(0, n));
            text.remove_prefix(n);
            continue;
        }
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            // Room for the backslash, the x, two digits and the terminator.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
        text.remove_prefix(1);
    }
    return out;
}

std::string shortened(std::string_view text, std::size_t max) {
    if (text.size() <= max) return std::string(text);
    std::size_t cut = max;
    // text[cut] is the first byte left out. While it continues a character the cut moves back, so
    // "héllo" with max 2 becomes "h... (6 bytes)".
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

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
    // Passing data() to %s works because levelName() returns literals, which end in a null.
    if (r.echo) std::fprintf(stderr, "[%s] %s\n", levelName(level).data(), line.text.c_str());
    // A sink may add or remove sinks; walk a copy.
    sinks = r.sinks;
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(r.depth);
    // A sink removed during this loop still gets the line, since the copy holds it.
    for (auto& [id, sink] : sinks)
        sink(line);
    // Drops the copied sinks and whatever they hold, but keeps the room for the next line.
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

// The sink holds this object's address, so the object must not move while registered.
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

// Compares whole lines: "disk" does not match "disk full".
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
