/*
 * Paces frames against a running deadline: lag within maxLag_ gives zero waits, more restarts the
 * schedule.
 */
#include "engine/desktop/pacer.h"

namespace engine::desktop {

double Pacer::waitBefore(double now) {
    if (!started_ || now - next_ > maxLag_) {
        started_ = true;
        next_ = now;
    }
    double wait = next_ - now;
    next_ += period_;
    return wait > 0 ? wait : 0;
}

}  // namespace engine::desktop
