// zentharo: the game. With --headless it runs the same loop without window or sound.
#include <cstdio>
#include <string>

#include "engine/install.h"
#include "engine/runner/options.h"
#include "engine/runner/session.h"
#include "game/register.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = engine::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "zentharo: %s\n%s", error.c_str(), engine::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(engine::usage().c_str(), stdout);
        return 0;
    }

    engine::GameSetup setup;
    setup.firstScene = "Open";
    setup.install = [](engine::World& world, const engine::RunOptions& o) {
        engine::installEngine(world, o);
        game::registerClasses();
    };
    setup.shutdown = [](engine::World& world) { engine::shutdownEngine(world); };

    if (options->headless) return engine::runHeadless(*options, setup);
    std::fputs("zentharo: this build has no window yet; run it with --headless\n", stderr);
    return 1;
}
