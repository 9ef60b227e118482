/*
 * Works out where a voice stands in its clip from stored times and the caller's clock, so nothing
 * needs to tick between calls.
 */
#include "engine/audio/voice.h"

#include <cmath>

#include "engine/audio/clip_info.h"

namespace engine::audio {

bool Voice::sounding(double now, bool loop) const {
    return !paused() && (loop || elapsed(now) < clip.info()->length);
}

void Voice::pause(double now) {
    if (!paused()) pausedElapsed = now - start;
}

void Voice::resume(double now) {
    if (!paused()) return;
    start = now - pausedElapsed;
    pausedElapsed = -1;
}

bool Voice::advance(double now, bool loop) {
    if (paused()) return true;
    double length = clip.info()->length;
    if (length <= 0) return false;
    double e = now - start;
    if (e < length) return true;
    if (!loop) return false;
    // Skips whole passes at once: 7 seconds into a 3-second clip, start moves on by 6.
    start += std::floor(e / length) * length;
    if (channel >= 0 && !channelLoops) restartChannel = true;
    return true;
}

}  // namespace engine::audio
