#include "engine/core/application.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine::application {
namespace {

std::atomic<bool> quitting{false};

struct Pending {
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
};

Pending& pending() {
    static Pending p;
    return p;
}

std::filesystem::path& folder() {
    static std::filesystem::path f;
    return f;
}

std::filesystem::path defaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "zentharo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "zentharo";
    return std::filesystem::current_path() / "zentharo-data";
}

}  // namespace

const std::filesystem::path& dataFolder() {
    std::filesystem::path& f = folder();
    if (f.empty()) f = defaultFolder();
    std::error_code ec;
    std::filesystem::create_directories(f, ec);
    if (ec) log::error("data folder " + f.string() + " cannot be made: " + ec.message());
    return f;
}

void setDataFolder(std::filesystem::path f) {
    folder() = std::move(f);
}

void quit() {
    quitting = true;
}
bool quitRequested() {
    return quitting.load();
}
void resetQuit() {
    quitting = false;
}

namespace {

struct PauseState {
    bool paused = false;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void(bool)>>> listeners;
};

PauseState& pauseState() {
    static PauseState p;
    return p;
}

}  // namespace

void setPaused(bool paused) {
    PauseState& p = pauseState();
    if (p.paused == paused) return;
    p.paused = paused;
    // A listener may remove itself (or another) while it runs.
    auto listeners = p.listeners;
    for (const auto& [id, listener] : listeners) {
        bool stillThere = std::any_of(p.listeners.begin(), p.listeners.end(),
                                      [id = id](const auto& l) { return l.first == id; });
        if (stillThere) listener(paused);
    }
}

bool paused() {
    return pauseState().paused;
}

int addPauseListener(std::function<void(bool)> listener) {
    PauseState& p = pauseState();
    p.listeners.emplace_back(p.nextId, std::move(listener));
    return p.nextId++;
}

void removePauseListener(int id) {
    std::erase_if(pauseState().listeners, [id](const auto& l) { return l.first == id; });
}

void beginPendingWork() {
    Pending& p = pending();
    std::lock_guard lock(p.mutex);
    ++p.count;
}

void endPendingWork() {
    Pending& p = pending();
    {
        std::lock_guard lock(p.mutex);
        if (p.count > 0) --p.count;
    }
    p.changed.notify_all();
}

int pendingWork() {
    Pending& p = pending();
    std::lock_guard lock(p.mutex);
    return p.count;
}

bool waitForPendingWork(double seconds) {
    Pending& p = pending();
    std::unique_lock lock(p.mutex);
    return p.changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return p.count == 0; });
}

}  // namespace engine::application
