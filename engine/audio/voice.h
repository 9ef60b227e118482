#pragma once
// One sound playing: a clip on the line of loop time. Playback runs on unscaled loop time (frames / 60), the
// time a sound device plays in: a clip goes on while the game is paused at time scale 0, and a headless run,
// with no device, sees it end in the same frame a desktop run would.

#include <utility>

#include "engine/audio/clip.h"

namespace engine::audio {

struct Voice {
    Clip clip;
    double start = 0;           // loop time at which the current pass began
    double pausedElapsed = -1;  // seconds into the clip while paused
    float volume = 1;           // the voice's own level, before its source's volume and the mixer

    // The device's side: its channel (kNoChannel until the device took the voice) and what it was told.
    static constexpr int kNoChannel = -1;
    static constexpr int kNeverSounds = -2;  // the device had no channel to spare
    int channel = kNoChannel;
    bool channelLoops = false;
    bool channelPaused = false;
    int channelLevel = -1;
    bool restartChannel = false;  // a new pass began that the channel was not told to loop

    Voice(Clip c, double now, float level) : clip(std::move(c)), start(now), volume(level) {}

    bool paused() const { return pausedElapsed >= 0; }
    double elapsed(double now) const { return paused() ? pausedElapsed : now - start; }
    // Playing now: started, not paused, and within the clip unless it loops.
    bool sounding(double now, bool loop) const;
    void pause(double now);
    void resume(double now);
    // Moves a looping voice on to its current pass; false once a voice that does not loop has ended.
    bool advance(double now, bool loop);
};

}  // namespace engine::audio
