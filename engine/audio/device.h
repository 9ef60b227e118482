#pragma once
// The sound device of desktop runs, on SDL_mixer: every clip's samples are made once when it opens, and each
// playing voice gets a channel of its own, chosen here so that no two voices ever share one.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip.h"

struct Mix_Chunk;

namespace engine::audio {

class Device {
public:
    static constexpr int kFullLevel = 128;

    // The default device; nothing, with the reason in error, when the machine has none.
    static std::unique_ptr<Device> open(std::string& error);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Makes the samples of every clip now, so that nothing is synthesized while the game plays.
    void prepare(const ClipLibrary& library);

    // A channel playing the clip at level 0..kFullLevel, looping without end or once; -1 if none is free.
    int start(const Clip& clip, bool loop, int level);
    void halt(int channel);
    void pause(int channel);
    void resume(int channel);
    void setLevel(int channel, int level);

    int sampleRate() const { return rate_; }
    // What the device is doing, for tests.
    int channelsPlaying() const;
    bool channelPaused(int channel) const;
    int channelLevel(int channel) const;
    bool channelLoops(int channel) const { return loops_[static_cast<std::size_t>(channel)]; }

private:
    struct Samples {
        Clip clip;  // keeps the clip's info alive while the samples are keyed by it
        std::vector<unsigned char> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    Device() = default;
    Samples* samplesOf(const Clip& clip);

    int rate_ = 0;
    unsigned short format_ = 0;
    int channels_ = 0;
    std::map<const ClipInfo*, Samples> samples_;
    std::vector<bool> busy_;
    std::vector<bool> loops_;  // what each channel was told
};

}  // namespace engine::audio
