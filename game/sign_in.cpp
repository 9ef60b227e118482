#include "game/sign_in.h"

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/services/online_services.h"
#include "game/frontend/VantorAuthentication.h"

namespace game {
namespace {

// Waits for a task by running the posted results, as the loop would; at most a few seconds.
template <class T>
bool await(engine::World& world, const engine::services::Task<T>& task) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.done() && std::chrono::steady_clock::now() < deadline) {
        world.runPosted();
        if (!task.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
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
