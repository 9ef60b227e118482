#pragma once
// The online services: an embedded local service on SQLite (online.sqlite3 in the data folder). Every call
// runs on the service's worker thread and its result comes back on the main loop as a Task: headless, a
// fixed number of frames after the call (one), so that runs repeat exactly; in the window, as soon as it is
// there. Installed into the world as a system; game code reaches it with online().
//
//     auto& s = services::online();
//     co_await s.initialize();
//     co_await s.auth().signInAnonymously();
//     s.cloudSave().save({{"DataGame", record}});

#include <memory>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/runner/options.h"
#include "engine/services/authentication.h"
#include "engine/services/backend.h"
#include "engine/services/cloud_save.h"
#include "engine/services/consent.h"
#include "engine/services/core.h"
#include "engine/services/leaderboards.h"
#include "engine/services/player_accounts.h"

namespace engine::services {

class OnlineServices : public System {
public:
    OnlineServices(World& world, ServiceSettings settings);
    ~OnlineServices() override;

    // Opens the database (made or moved to the current schema) and reads the stored session.
    Task<Done> initialize();
    InitState state() const;
    bool isInitialized() const { return state() == InitState::Initialized; }

    Authentication& auth() { return auth_; }
    PlayerAccounts& playerAccounts() { return playerAccounts_; }
    CloudSave& cloudSave() { return cloudSave_; }
    Leaderboards& leaderboards() { return leaderboards_; }

    // False while offline: every call then fails as a request failure.
    bool networkReachable() const;
    void setOffline(bool offline);
    // An empty kind removes the fault.
    void setFault(Call call, std::optional<ErrorKind> kind);

    // Hands out the results due this frame.
    void input() override;
    // Outside the frames (before the first one, in tests): waits at most `seconds` for every call made so
    // far and hands the results out now. True when none is left.
    bool settle(double seconds);
    // The quit: waits at most `seconds` for the calls already made, handing out their results (a failed save
    // is logged by its caller), then ends the worker; what is still not written then is cut off and named at
    // error level. Later calls fail.
    void stop(double seconds = application::kQuitWaitSeconds);

private:
    World& world_;
    std::unique_ptr<Core> core_;
    Authentication auth_;
    PlayerAccounts playerAccounts_;
    CloudSave cloudSave_;
    Leaderboards leaderboards_;
};

// The current world's services; throws std::logic_error when none are installed.
OnlineServices& online();
// The network as the services' setting has it: false with --offline, true when no services are installed.
bool networkReachable();

// Settings from the command line: the data folder, --service-fault, --offline and the "services" record.
// Throws std::invalid_argument for a bad fault or record.
ServiceSettings settingsFor(World& world, const RunOptions& options);
void installOnlineServices(World& world, const RunOptions& options);
void stopOnlineServices(World& world, double seconds = application::kQuitWaitSeconds);

}  // namespace engine::services
