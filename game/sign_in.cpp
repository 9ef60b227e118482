#include "game/sign_in.h"

#include "engine/core/log.h"
#include "engine/services/online_services.h"
#include "game/frontend/VantorAuthentication.h"

namespace game {
namespace {

// Before the first frame there is no frame to wait for: the results are handed out as they come, for at
// most a few seconds.
template <class T>
bool await(engine::World&, const engine::services::Task<T>& task) {
    engine::services::online().settle(10);
    return task.done();
}

}  // namespace

bool signInBeforeFirstScene(engine::World& world) {
    auto& online = engine::services::online();
    auto init = online.initialize();
    if (!await(world, init) || init.failed()) {
        engine::log::error("sign-in: the online services did not start" +
                           (init.failed() ? ": " + init.error().message : std::string()));
        return false;
    }
    VantorAuthentication::isInitializeVantorServices = true;
    auto signIn = online.auth().signInAnonymously();
    if (!await(world, signIn) || signIn.failed()) {
        engine::log::error("sign-in: anonymous sign-in failed" +
                           (signIn.failed() ? ": " + signIn.error().message : std::string()));
        return false;
    }
    engine::log::debugInfo("sign-in: signed in as player " + online.auth().playerId());
    return true;
}

}  // namespace game
