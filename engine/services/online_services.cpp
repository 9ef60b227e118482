/*
 * Builds the service front ends around one shared Core and installs them in a world as a system.
 * settingsFor gathers the settings first; after that calls go through the Core, and input() posts
 * the delivery of their results. stop() first waits for the calls under way, then ends the Core's
 * work and logs what was not written.
 */
#include "engine/services/online_services.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"

namespace engine::services {

// The front ends keep a reference to *core_, so core_ has to stay declared before them in the
// class: members are built in that order and destroyed in reverse. The frame counter refers to
// world, which must outlive the Core.
OnlineServices::OnlineServices(World& world, ServiceSettings settings)
    : world_(world),
      core_(std::make_unique<Core>([&world] { return world.time().frameCount(); }, std::move(settings))),
      auth_(*core_),
      playerAccounts_(*core_),
      cloudSave_(*core_),
      leaderboards_(*core_) {}

OnlineServices::~OnlineServices() {
    stop();
}

Task<Done> OnlineServices::initialize() {
    MainState& m = core_->main();
    // Initialized is kept on a repeated call, here and when the repeat fails below. After a
    // failure, a new call goes back to Initializing.
    if (m.init != InitState::Initialized) m.init = InitState::Initializing;
    Task<SessionState> inner = core_->call<SessionState>(
        Call::Initialize, "", [](Backend& b) { return b.initialize(); },
        [](MainState& main, const auto& out) {
            if (out.ok()) {
                main.init = InitState::Initialized;
                main.session = out.value();
            } else if (main.init != InitState::Initialized) {
                main.init = InitState::Failed;
            }
        });
    // Callers learn only success or the error, not the session. Copies of a task share one state,
    // so finishing the captured copy completes the handle returned here.
    Task<Done> outer = detail::TaskAccess::make<Done>();
    inner.then([outer](const Task<SessionState>& t) {
        detail::TaskAccess::finish(outer, t.ok() ? Outcome<Done>(Done{}) : Outcome<Done>(t.error()));
    });
    return outer;
}

InitState OnlineServices::state() const {
    return core_->main().init;
}

bool OnlineServices::networkReachable() const {
    return !core_->backend().offline();
}
void OnlineServices::setOffline(bool offline) {
    core_->backend().setOffline(offline);
}
void OnlineServices::setFault(Call call, std::optional<ErrorKind> kind) {
    core_->backend().setFault(call, kind);
}

void OnlineServices::input() {
    // Handed out with the other posted work of the frame, after the frame's input reached the UI, as any
    // result that comes back to the main loop.
    world_.post([core = core_.get()] { core->deliver(); });
}

bool OnlineServices::settle(double seconds) {
    return core_->settle(seconds);
}

void OnlineServices::stop(double seconds) {
    // Settling comes first, so that results are still handed out before the Core is stopped. Its
    // return value can be ignored because core_->stop() names what is left over. The destructor
    // calls stop() as well, so this can run a second time after stopOnlineServices.
    core_->settle(seconds);
    std::vector<std::string> unwritten = core_->stop();
    char limit[32];
    // %g keeps the number short: 2.5 is logged as "2.5", where std::to_string would give
    // "2.500000".
    std::snprintf(limit, sizeof limit, "%g", seconds);
    for (const std::string& name : unwritten)
        log::error("quit: " + name + " not written: cut off after " + limit + " s");
}

OnlineServices& online() {
    // Asking hasCurrent() first makes a missing world end in the same logic_error as a world
    // without the services.
    auto* s = World::hasCurrent() ? World::current().system<OnlineServices>() : nullptr;
    if (!s) throw std::logic_error("the online services are not installed");
    return *s;
}

bool networkReachable() {
    auto* s = World::hasCurrent() ? World::current().system<OnlineServices>() : nullptr;
    return !s || s->networkReachable();
}

ServiceSettings settingsFor(World& world, const RunOptions& options) {
    ServiceSettings s;
    s.realTime = !options.headless;
    s.folder = application::dataFolder();
    s.faults = parseFaults(options.serviceFaults);
    s.offline = options.offline;
    // Without a record the config keeps its defaults; a record that does not parse stops the setup
    // with its path and the parser's reason.
    if (auto record = world.content().record("services")) {
        std::string why;
        auto json = parseJson(record->text, &why);
        if (json.is_discarded()) throw std::invalid_argument(record->displayPath + ": not JSON: " + why);
        s.config = ServiceConfig::fromJson(json);
    }
    return s;
}

void installOnlineServices(World& world, const RunOptions& options) {
    world.emplaceSystem<OnlineServices>(world, settingsFor(world, options));
}

void stopOnlineServices(World& world, double seconds) {
    if (auto* s = world.system<OnlineServices>()) s->stop(seconds);
}

}  // namespace engine::services
