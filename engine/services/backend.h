#pragma once
// The online services' own side: every operation done at once, on one SQLite file, by one thread. The
// asynchronous facade (OnlineServices) runs it on its worker; nothing else should share an instance.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/config.h"
#include "engine/services/errors.h"
#include "engine/services/faults.h"
#include "engine/services/tokens.h"
#include "engine/services/types.h"

namespace engine::services {

class Database;

struct ServiceSettings {
    std::filesystem::path folder;  // holds online.sqlite3 and the session token file
    FaultSettings faults;
    bool offline = false;
    ServiceConfig config;
    // Headless runs hand a result out this many frames after its call, waiting for the worker if need be;
    // in real time (the window) results come as soon as they are there.
    bool realTime = false;
    std::uint64_t answerFrames = 1;
};

// What the main loop mirrors of the session after a call.
struct SessionState {
    std::string playerId;  // empty: signed out
    bool storedSession = false;
};

// A token the local player-account service hands out after the consent step.
struct AccessGrant {
    std::string accessToken;
    std::string accountId;
};

class Backend {
public:
    explicit Backend(ServiceSettings settings);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // Runs one call: offline and injected faults fail it before it starts; storage failures become errors of
    // kind Other. Safe to call only from the one thread that owns this backend.
    template <class T>
    Outcome<T> run(Call call, const std::function<Outcome<T>()>& op) {
        waitOutLatency();
        if (auto e = refusal(call)) return *e;
        if (call != Call::Initialize && !db_) return otherError("the online services are not initialised");
        try {
            return op();
        } catch (const std::exception& e) {
            return otherError(e.what());
        }
    }

    // Where warnings go (the session file refused, say); by default straight to the log. The facade sends
    // them to the main loop, since log sinks are the main loop's.
    void setWarningSink(std::function<void(const std::string&)> sink) { warn_ = std::move(sink); }

    // Any thread. The error a call fails with before it starts (offline, an injected fault), if any.
    std::optional<ServiceError> refusal(Call call) const;
    void setFault(Call call, std::optional<ErrorKind> kind);
    // Any thread: a call waiting for a store locked by another process, or out its latency, gives up now,
    // and so do all later ones. For a quit that cannot wait any longer.
    void giveUpWaiting() { givingUp_ = true; }
    void setOffline(bool offline) { offline_ = offline; }
    bool offline() const { return offline_; }
    bool declinesConsent() const { return settings_.faults.declineConsent; }
    const ServiceConfig& config() const { return settings_.config; }

    // --- the operations (owning thread only) ---
    Outcome<SessionState> initialize();
    SessionState session() const;

    Outcome<SessionState> signInAnonymously();
    Outcome<SessionState> signInWithPlayerAccount(const std::string& accessToken);
    Outcome<Done> linkWithPlayerAccount(const std::string& accessToken);
    Outcome<std::string> playerName(bool autoGenerate);
    Outcome<std::string> updatePlayerName(const std::string& name);
    Outcome<PlayerInfo> playerInfo();
    SessionState signOut(bool clearCredentials);
    Outcome<SessionState> deleteAccount();

    Outcome<AccessGrant> issueAccessToken();
    void revokeAccessToken(const std::string& accessToken);

    // A save is checked (the player, the keys, the values and their size), then written in one transaction.
    struct SaveRows {
        std::vector<std::pair<std::string, std::string>> rows;  // key, JSON text
    };
    Outcome<SaveRows> prepareSave(const DataMap& items);
    Outcome<Done> writeSave(const SaveRows& rows);
    Outcome<Done> save(const DataMap& items);
    Outcome<DataMap> load(const std::vector<std::string>& keys);
    Outcome<std::vector<std::string>> listKeys();
    Outcome<Done> deleteKey(const std::string& key);

    Outcome<ScoreEntry> addScore(const std::string& leaderboardId, double score);
    Outcome<ScoresPage> scores(const std::string& leaderboardId, int offset, int limit);
    Outcome<std::optional<ScoreEntry>> playerScore(const std::string& leaderboardId);

private:
    void waitOutLatency();
    Database& db();
    std::optional<ServiceError> requirePlayer() const;
    // What the session token file holds; a refused or tightened file is warned about.
    StoredToken storedToken() const;
    // A new, complete store at `file`, made beside it and moved in.
    void makeStore(const std::filesystem::path& file);
    // Starts a session for the player: a new token, its hash stored, the file written.
    void startSession(const std::string& playerId);
    std::string ensureName(const std::string& playerId);
    Outcome<std::string> accountOfToken(const std::string& accessToken);
    std::optional<ScoreEntry> entryOf(const std::string& leaderboardId, const LeaderboardConfig& board,
                                      const std::string& playerId);

    ServiceSettings settings_;
    TokenFile tokenFile_;
    std::function<void(const std::string&)> warn_;
    std::unique_ptr<Database> db_;
    std::string playerId_;     // signed-in player, empty when signed out
    std::string sessionHash_;  // hash of the signed-in session's token

    mutable std::mutex faultsMutex_;
    std::map<Call, ErrorKind> faults_;
    std::atomic<bool> offline_{false};
    std::atomic<bool> givingUp_{false};
};

}  // namespace engine::services
