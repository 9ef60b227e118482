/*
 * Keeps links log-only in headless runs and saves preferences still unsaved at shutdown.
 */
#include "engine/platform/install.h"

#include "engine/platform/links.h"
#include "engine/platform/preferences.h"

namespace engine::platform {

void install(bool headless) {
    setLinksOpen(!headless);
}

void shutdown() {
    saveUnsavedPreferences();
}

}  // namespace engine::platform
