/*
 * Hands out listener ids from one counter, starting at 1, and logs the failures of listeners.
 */
#include "engine/ads/ad_event.h"

#include "engine/core/log.h"

namespace engine::ads::detail {

ListenerId nextListenerId() {
    static ListenerId last = 0;
    return ++last;
}

void logListenerFailure(const std::string& event, const char* what) {
    log::error("ads: a listener of \"" + event + "\" failed: " + what);
}

}  // namespace engine::ads::detail
