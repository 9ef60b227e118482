// zentharo: the game. With --headless it runs the same loop without window or sound.
#include <cstdio>
#include <string>

#include "engine/desktop/desktop.h"
#include "engine/runner/options.h"
#include "engine/runner/session.h"
#include "game/setup.h"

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

    engine::GameSetup setup = game::gameSetup();

    if (options->headless) return engine::runHeadless(*options, setup);
    return engine::desktop::runDesktop(*options, setup);
}
