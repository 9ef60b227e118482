/*
 * Holds the process-wide state of a run: the data folder, the quit flag with its exit status, the
 * pause flag with its listeners, and the count of pending work. Quit state and the count are
 * atomics, so other threads may touch them. The folder and the pause state are plain statics with
 * no lock.
 */
#include "engine/core/application.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine::application {
namespace {

std::atomic<bool> quitting{false};
std::atomic<int> status{0};

std::atomic<int> pending{0};

std::filesystem::path& folder() {
    static std::filesystem::path f;
    return f;
}

std::filesystem::path defaultFolder() {
    // An empty variable counts as unset; joined as it is, it would give a path relative to the
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "zentharo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "zentharo";
    return std::filesystem::current_path() / "zentharo-data";
}

}  // namespace

bool makePrivateFolder(const std::filesystem::path& folder, std::string* why) {
    auto fail = [why](std::error_code ec) {
        if (why) *why = ec.message();
        return false;
    };
    std::filesystem::path f = folder.lexically_normal();
    if (!f.has_filename()) f = f.parent_path();  // "dir/" names dir itself
    std::error_code ec;
    if (std::filesystem::is_directory(f, ec)) return true;
    if (f.has_parent_path()) {
        // Parents get the ordinary permissions; only the last folder is private.
        std::filesystem::create_directories(f.parent_path(), ec);
        if (ec) return fail(ec);
    }
    // The mode goes in with the creation, so the folder is at no moment open to others.
    if (::mkdir(f.c_str(), 0700) == 0) {
        // The umask may have taken bits from 0700 too; the owner needs all three.
        ::chmod(f.c_str(), 0700);
        return true;
    }
    int err = errno;
    if (err == EEXIST && std::filesystem::is_directory(f, ec)) return true;  // made meanwhile by another run
    return fail(err == EEXIST ? std::make_error_code(std::errc::not_a_directory)
                              : std::error_code(err, std::generic_category()));
}

const std::filesystem::path& dataFolder() {
    std::filesystem::path& f = folder();
    // The default is worked out once, but the folder is checked on each call, so one deleted
    // during the run is made again. A failure is logged and the path returned all the same.
    if (f.empty()) f = defaultFolder();
    std::string why;
    if (!makePrivateFolder(f, &why)) log::error("data folder " + f.string() + " cannot be made: " + why);
    return f;
}

void setDataFolder(std::filesystem::path f) {
    folder() = std::move(f);
}

void quit(int exitStatus) {
    // Set before the flag, so a thread that sees the quit also sees its status.
    if (exitStatus != 0) status = exitStatus;
    quitting = true;
}
bool quitRequested() {
    return quitting.load();
}
int exitStatus() {
    return status.load();
}
void resetQuit() {
    quitting = false;
    status = 0;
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
        // Looked up in the live list, since the loop walks a copy. A listener added during the
        // round is not in the copy and first hears the next change.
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
    ++pending;
}

void endPendingWork() {
    // Never below zero, whatever a caller does twice.
    int n = pending.load();
    // A failed exchange reloads n, so the test against zero runs on the fresh count. With two
    // threads ending the last piece of work, one takes 1 to 0 and the other stops.
    while (n > 0 && !pending.compare_exchange_weak(n, n - 1)) {
    }
}

int pendingWork() {
    return pending.load();
}

}  // namespace engine::application
