#include "engine/install.h"

#include "engine/ads/ad_service.h"
#include "engine/audio/install.h"
#include "engine/core/application.h"
#include "engine/physics/install.h"
#include "engine/platform/install.h"
#include "engine/render/install.h"
#include "engine/services/online_services.h"
#include "engine/trace/install.h"
#include "engine/ui/install.h"

namespace engine {

void installEngine(World& world, const RunOptions& options) {
    // Each part of the engine installs itself here, in loop order: input and physics first, rendering last.
    physics::install(world);
    audio::install(world, options.headless);
    platform::install(options.headless);
    // The online services on SQLite in the data folder, with --service-fault and --offline.
    services::installOnlineServices(world, options);
    ui::install(world);
    // Ads: after the UI, so the full-screen placeholder is drawn over it.
    world.emplaceSystem<ads::AdService>(world, ads::adSettingsFromEnvironment(), !options.headless);
    // Rendering and animation last: the render step draws what every other part left.
    render::install(world);
    // The lab trace writes what its watches see at each frame end.
    trace::install(world);
}

void shutdownEngine(World& world) {
    // Unsaved preferences first; then saves still on their way get a few seconds, and what is cut off then
    // is named in the log.
    platform::shutdown();
    services::stopOnlineServices(world, application::kQuitWaitSeconds);
    if (auto* adService = world.system<ads::AdService>()) adService->stop();
}

}  // namespace engine
