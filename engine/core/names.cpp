/*
 * Interns texts in one process-wide table under a mutex: a new text is appended and its position
 * becomes the id that str() reads it back with.
 */
#include "engine/core/names.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

struct NameTable {
    std::mutex mutex;
    std::deque<std::string> texts{std::string()};  // id 0 is the empty name; deque keeps references stable
    std::unordered_map<std::string_view, std::uint32_t> ids{{std::string_view(), 0}};
};

NameTable& table() {
    static NameTable t;
    return t;
}

}  // namespace

Name::Name(std::string_view text) {
    if (text.empty()) return;
    NameTable& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.ids.find(text);
    if (it != t.ids.end()) {
        id_ = it->second;
        return;
    }
    // The next free position: with only the empty name stored, the first new text gets id 1.
    id_ = static_cast<std::uint32_t>(t.texts.size());
    const std::string& stored = t.texts.emplace_back(text);
    // The key views the stored copy, since the caller's text may not outlive this call.
    t.ids.emplace(stored, id_);
}

Name Name::lookup(std::string_view text) {
    NameTable& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.ids.find(text);
    Name n;
    if (it != t.ids.end()) n.id_ = it->second;
    return n;
}

const std::string& Name::str() const {
    NameTable& t = table();
    std::lock_guard lock(t.mutex);
    return t.texts[id_];
}

}  // namespace engine
