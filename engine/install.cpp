#include "engine/install.h"

namespace engine {

void installEngine(World& world, const RunOptions& options) {
    (void)world;
    (void)options;
    // Each part of the engine installs itself here, in loop order: input and physics first, rendering last.
}

void shutdownEngine(World& world) {
    (void)world;
}

}  // namespace engine
