/*
 * Holds up a quit until the application's pending work ends or the time runs out, and logs how
 * many saves were cut off.
 */
#include "engine/platform/quit.h"

#include <cstdio>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace engine::platform {

bool waitForPendingSaves(double seconds) {
    if (application::waitForPendingWork(seconds)) return true;
    int left = application::pendingWork();
    if (left == 0) return true;  // the last one ended as the time ran out
    char limit[32];
    // %g drops trailing zeros: 5.0 is logged as "5", 2.5 as "2.5".
    std::snprintf(limit, sizeof limit, "%g", seconds);
    log::warning("quit: " + std::to_string(left) + " pending save" + (left == 1 ? "" : "s") +
                 " cut off after " + limit + " s");
    return false;
}

}  // namespace engine::platform
