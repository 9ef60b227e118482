#pragma once
// The audio part of a world: the mixer (kept across scene loads, as the world is), the sounds that play
// without a source, and, in desktop runs, the sound device. Without a device everything keeps the same state
// and timing and nothing is heard.

#include <memory>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/mixer.h"
#include "engine/audio/voice.h"
#include "engine/core/handle.h"
#include "engine/core/system.h"

namespace engine {
class World;
}

namespace engine::audio {

class Device;
class SoundSource;

class AudioSystem : public System {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    Mixer& mixer() { return mixer_; }

    // Opens the sound device and makes every clip's samples. False, with a warning, on a machine without one;
    // the game then runs silent.
    bool openDevice();
    bool deviceOpen() const { return device_ != nullptr; }
    // The device, for tests that look at what it was told.
    const Device* device() const { return device_.get(); }

    // A sound of its own (a hit at a point in the world, say), at volume 0..1 through the group.
    void playOnce(const Clip& clip, float volume = 1, Output output = Output::Sound);

    // The last step of a frame: ended sounds go, and the device follows what the frame did.
    void render() override;

    // For sound sources.
    void track(SoundSource& source);
    void follow(Voice& voice, bool loop, float volume, Output output);
    void release(Voice& voice);

private:
    struct Loose {
        Voice voice;
        Output output;
    };

    World& world_;
    Mixer mixer_;
    std::unique_ptr<Device> device_;
    std::vector<Ref<SoundSource>> sources_;
    std::vector<Loose> loose_;
};

// The world's audio system and its mixer; throw std::logic_error if the engine was installed without it.
AudioSystem& audioSystem(World& world);
Mixer& mixer(World& world);

}  // namespace engine::audio
