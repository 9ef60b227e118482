#include "engine/core/application.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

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
