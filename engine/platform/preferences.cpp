/*
 * Holds keyed string, int and float values in a map and mirrors them to a JSON file. The
 * constructor loads the file; the setters and remove() change the map and raise unsaved_, and
 * nothing reaches the disk until save() writes the whole map. Calls that touch the map lock
 * mutex_, directly or through the private get and set; it is not recursive, so code holding it
 * must not call them. The shared instance has its own lock, sharedMutex, taken before the
 * instance's mutex_.
 */
#include "engine/platform/preferences.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"

namespace engine::platform {

using Json = nlohmann::json;

namespace {

bool fitsInt(const Json& v) {
    // Unsigned goes first because is_number_integer() is true for it too: 18446744073709551615
    // read as int64 would turn into -1 and pass.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (!v.is_number_integer()) return false;
    auto i = v.get<std::int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

void Preferences::load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;  // no preferences yet
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        setAside("it cannot be opened");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Values gather in a local map, so a bad entry halfway through leaves values_ empty instead of
    // half filled.
    std::map<std::string, Value, std::less<>> read;
    try {
        Json j = Json::parse(text.str());
        if (!j.is_object()) throw std::runtime_error("not an object of values");
        for (const auto& [key, v] : j.items()) {
            if (v.is_string()) {
                read.emplace(key, v.get<std::string>());
            } else if (fitsInt(v)) {
                // A number written without a fraction becomes an int, so getFloat on a
                // hand-written 1 returns its fallback. A whole number outside int's range is not a
                // float either and rejects the file.
                read.emplace(key, v.get<int>());
            } else if (v.is_number_float()) {
                read.emplace(key, v.get<float>());
            } else {
                throw std::runtime_error("\"" + key + "\" is not a string, a whole number or a number");
            }
        }
    } catch (const std::exception& e) {
        // Windows can refuse to rename a file that is still open.
        in.close();
        setAside(e.what());
        return;
    }
    values_ = std::move(read);
}

void Preferences::setAside(const std::string& why) {
    // The next save replaces the file; the player's old one is moved aside first so that nothing in it is
    // lost for good.
    std::filesystem::path aside = file_;
    aside += ".bad";
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    log::warning("preferences: " + file_.string() + " cannot be read (" + why + "); " +
                 (ec ? std::string("it could not be moved aside") : "kept as " + aside.filename().string()) +
                 ", starting with none");
}

template <class T>
T Preferences::get(std::string_view key, T fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if gives null when the key holds another kind, which also ends in the fallback. The
    // value is copied out under the lock, so no reference into the map escapes.
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    return get<std::string>(key, std::string(fallback));
}
int Preferences::getInt(std::string_view key, int fallback) const {
    return get<int>(key, fallback);
}
float Preferences::getFloat(std::string_view key, float fallback) const {
    return get<float>(key, fallback);
}

void Preferences::set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    unsaved_ = true;
}

void Preferences::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}
void Preferences::setInt(std::string_view key, int value) {
    set(key, value);
}

void Preferences::setFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        // JSON has no such numbers: storing one would make the whole file unreadable at the next start.
        log::warning("preferences: \"" + std::string(key) + "\" refused a value that is not a number");
        return;
    }
    set(key, value);
}

bool Preferences::has(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void Preferences::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    unsaved_ = true;
}

// The lock is held through the write, so a change from another thread waits and cannot be marked
// saved without being in the file.
bool Preferences::save() {
    std::lock_guard lock(mutex_);
    // An empty map must give {} and not null, which load() would refuse.
    Json j = Json::object();
    for (const auto& [key, v] : values_)
        std::visit([&](const auto& x) { j[key] = x; }, v);
    // Invalid UTF-8 in a string is written as the replacement character; the default handler would
    // throw.
    std::string text = j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    if (!writeFileAtomically(file_, text)) return false;
    unsaved_ = false;
    return true;
}

bool Preferences::unsaved() const {
    std::lock_guard lock(mutex_);
    return unsaved_;
}

namespace {

std::mutex sharedMutex;
// Destruction writes nothing, so unsaved changes need saveUnsavedPreferences() before the program
// ends.
std::unique_ptr<Preferences> shared;

}  // namespace

// A changed data folder destroys the old instance, so a reference kept from an earlier call
// dangles after that.
Preferences& preferences() {
    std::lock_guard lock(sharedMutex);
    std::filesystem::path file = application::dataFolder() / "preferences.json";
    if (!shared || shared->file() != file) {
        if (shared && shared->unsaved()) shared->save();
        shared = std::make_unique<Preferences>(file);
    }
    return *shared;
}

bool saveUnsavedPreferences() {
    std::lock_guard lock(sharedMutex);
    return !shared || !shared->unsaved() || shared->save();
}

}  // namespace engine::platform
