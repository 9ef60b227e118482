#include "engine/platform/install.h"

#include "engine/platform/links.h"
#include "engine/platform/preferences.h"
#include "engine/platform/quit.h"

namespace engine::platform {
namespace {

// Long enough for a save over a slow disk or link, short enough that a quit never feels stuck.
constexpr double kQuitWaitSeconds = 3.0;

}  // namespace

void install(bool headless) {
    setLinksOpen(!headless);
}

void shutdown() {
    saveUnsavedPreferences();
    waitForPendingSaves(kQuitWaitSeconds);
}

}  // namespace engine::platform
