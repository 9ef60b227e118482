#include "engine/services/backend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/services/backend_util.h"
#include "engine/services/database.h"
#include "engine/services/schema.h"
#include "engine/services/sha256.h"

namespace engine::services {

Backend::Backend(ServiceSettings settings)
    : settings_(std::move(settings)),
      tokenFile_(settings_.folder / "session.token"),
      warn_([](const std::string& text) { log::warning(text); }),
      faults_(settings_.faults.faults) {
    offline_ = settings_.offline;
}

Backend::~Backend() = default;

void Backend::setFault(Call call, std::optional<ErrorKind> kind) {
    std::lock_guard lock(faultsMutex_);
    if (kind)
        faults_[call] = *kind;
    else
        faults_.erase(call);
}

std::optional<ServiceError> Backend::refusal(Call call) const {
    if (offline_) return ServiceError{ErrorKind::RequestFailed, 0, "the network is unreachable"};
    std::lock_guard lock(faultsMutex_);
    if (auto it = faults_.find(call); it != faults_.end()) return injectedError(call, it->second);
    return std::nullopt;
}

Database& Backend::db() {
    if (!db_) throw StoreError("the online services are not initialised");
    return *db_;
}

std::optional<ServiceError> Backend::requirePlayer() const {
    if (playerId_.empty()) return authError(auth_code::kNotSignedIn, "no player is signed in");
    return std::nullopt;
}

void Backend::waitOutLatency() {
    // In small steps, so that a quit that gives up is not held by a slow network of our own making.
    auto until = std::chrono::steady_clock::now() + settings_.faults.latency;
    while (!givingUp_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            until - std::chrono::steady_clock::now(), std::chrono::milliseconds(5)));
}

StoredToken Backend::storedToken() const {
    StoredToken stored = tokenFile_.read();
    if (stored.tightened)
        warn_("session token file " + tokenFile_.path().string() +
              " could be read by others; it is now 0600");
    if (!stored.refusal.empty())
        warn_("session token file " + tokenFile_.path().string() + " ignored: " + stored.refusal);
    return stored;
}

SessionState Backend::session() const {
    return {playerId_, storedToken().token.has_value()};
}

Outcome<SessionState> Backend::initialize() {
    if (!db_) {
        std::string why;
        if (!application::makePrivateFolder(settings_.folder, &why))
            return otherError("cannot make " + settings_.folder.string() + ": " + why);
        std::filesystem::path file = settings_.folder / "online.sqlite3";
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) makeStore(file);
        db_ = std::make_unique<Database>(file, &givingUp_, checkSchema);
    }
    return session();
}

void Backend::makeStore(const std::filesystem::path& file) {
    // Made whole under a name of its own, then linked into place: a store that exists is always complete, so
    // an empty or half-made file is never taken for a new store, and two runs starting at once keep one.
    std::string pattern = file.string() + ".new-XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) throw StoreError("cannot make " + file.string() + ": " + std::strerror(errno));
    // The store and its journal files (which take the store's mode) are the owner's only, whatever the umask.
    ::fchmod(fd, 0600);
    ::close(fd);
    std::filesystem::path made = pattern;
    auto removeMade = [&made] {
        for (const char* tail : {"", "-wal", "-shm", "-journal"})
            ::unlink((made.string() + tail).c_str());
    };
    try {
        Database db(made);
        createSchema(db);
    } catch (...) {
        removeMade();
        throw;
    }
    int linked = ::link(made.c_str(), file.c_str());
    int err = errno;
    removeMade();
    if (linked != 0 && err != EEXIST)
        throw StoreError("cannot make " + file.string() + ": " + std::strerror(err));
    int dir = ::open(settings_.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void Backend::startSession(const std::string& playerId) {
    std::string token = newToken();
    std::string hash = sha256Hex(token);
    StoredToken previous = tokenFile_.read();
    if (previous.tightened)
        warn_("session token file " + tokenFile_.path().string() +
              " could be read by others; it is now 0600");
    std::string refusal = previous.refusal;
    if (previous.token) {
        Statement known(db(), "SELECT 1 FROM sessions WHERE token_hash = ?1");
        known.bind(1, sha256Hex(*previous.token));
        if (!known.step()) refusal = "its session is not known to the store";
    }
    if (!refusal.empty()) {
        // The refused file may still hold the only way back to a player's progress: keep it, do not write
        // over it.
        std::optional<std::filesystem::path> bad = tokenFile_.setAside();
        warn_("session token file " + tokenFile_.path().string() + " refused (" + refusal + "); " +
              (bad ? "moved to " + bad->string() : std::string("it could not be moved aside")));
        previous.token.reset();
    }
    {
        Transaction t(db());
        Statement(db(), "INSERT INTO sessions(token_hash, player_id, created_at) VALUES(?1, ?2, ?3)")
            .bind(1, hash)
            .bind(2, playerId)
            .bind(3, util::now())
            .run();
        Statement(db(), "UPDATE players SET last_login_at = ?2 WHERE player_id = ?1")
            .bind(1, playerId)
            .bind(2, util::now())
            .run();
        // The file keeps one session; the one it held before is of no use to anyone any more.
        if (previous.token && sha256Hex(*previous.token) != hash)
            Statement(db(), "DELETE FROM sessions WHERE token_hash = ?1")
                .bind(1, sha256Hex(*previous.token))
                .run();
        t.commit();
    }
    tokenFile_.write(token);
    playerId_ = playerId;
    sessionHash_ = hash;
}

}  // namespace engine::services
