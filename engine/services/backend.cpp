#include "engine/services/backend.h"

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

std::optional<std::string> Backend::storedToken() const {
    std::string refusal;
    std::optional<std::string> token = tokenFile_.read(&refusal);
    if (!refusal.empty()) warn_("session token file " + tokenFile_.path().string() + " ignored: " + refusal);
    return token;
}

SessionState Backend::session() const {
    return {playerId_, storedToken().has_value()};
}

Outcome<SessionState> Backend::initialize() {
    if (!db_) {
        std::error_code ec;
        std::filesystem::create_directories(settings_.folder, ec);
        if (ec) return otherError("cannot make " + settings_.folder.string() + ": " + ec.message());
        auto db = std::make_unique<Database>(settings_.folder / "online.sqlite3");
        prepareSchema(*db);
        db_ = std::move(db);
    }
    return session();
}

void Backend::startSession(const std::string& playerId) {
    std::string token = newToken();
    std::string hash = sha256Hex(token);
    std::string refusal;
    std::optional<std::string> previous = tokenFile_.read(&refusal);
    if (!refusal.empty()) {
        // The refused file may still hold the only way back to a player's progress: keep it, do not write
        // over it.
        std::optional<std::filesystem::path> bad = tokenFile_.setAside();
        warn_("session token file " + tokenFile_.path().string() + " refused (" + refusal + "); " +
              (bad ? "moved to " + bad->string() : std::string("it could not be moved aside")));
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
        if (previous && sha256Hex(*previous) != hash)
            Statement(db(), "DELETE FROM sessions WHERE token_hash = ?1").bind(1, sha256Hex(*previous)).run();
        t.commit();
    }
    tokenFile_.write(token);
    playerId_ = playerId;
    sessionHash_ = hash;
}

}  // namespace engine::services
