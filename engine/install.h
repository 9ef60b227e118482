#pragma once
// Puts the engine's parts (physics, rendering, UI, audio, services, ads) into a new world and takes them out
// at the end of a run.

#include "engine/core/world.h"
#include "engine/runner/options.h"

namespace engine {

// Registers the engine's component classes and adds its systems.
void installEngine(World& world, const RunOptions& options);
// Waits for what must finish before the process ends (pending saves) and stops the services.
void shutdownEngine(World& world);

}  // namespace engine
