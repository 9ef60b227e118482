/*
 * Assembles the hooks of a run: install sets up the engine before it registers the game's classes,
 * and beforeFirstScene may sign in.
 */
#include "game/setup.h"

#include <stdexcept>

#include "engine/install.h"
#include "game/register.h"
#include "game/sign_in.h"

namespace game {

engine::GameSetup gameSetup() {
    engine::GameSetup setup;
    setup.firstScene = "Open";
    setup.install = [](engine::World& world, const engine::RunOptions& o) {
        engine::installEngine(world, o);
        registerClasses();
    };
    setup.beforeFirstScene = [](engine::World& world, const engine::RunOptions& o) {
        // Sign-in is tried only for "anonymous"; its failure throws, while other values pass
        // straight on.
        if (o.signIn == "anonymous" && !signInBeforeFirstScene(world))
            throw std::runtime_error("--sign-in anonymous failed");
    };
    setup.shutdown = [](engine::World& world) { engine::shutdownEngine(world); };
    return setup;
}

}  // namespace game
