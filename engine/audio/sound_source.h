#pragma once
// A sound source on an object (data name "SoundSource"): its clip, volume, loop flag and output group.
// play() starts the clip from the beginning; playOnce() lays another clip over whatever is playing and lets
// it run out on its own. Switching the object (or the component) off stops everything the source plays.
//
//     {"component": "SoundSource", "fields": {"clip": "menu_theme", "volume": 0.8, "loop": true, "output":
//     "Music"}}

#include <optional>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/mixer.h"
#include "engine/audio/voice.h"
#include "engine/core/component.h"

namespace engine {
template <class T>
class Describe;
}

namespace engine::audio {

class AudioSystem;

class SoundSource : public Component {
public:
    Clip clip;
    float volume = 1;   // 0..1; outside that it is held at the nearer end
    bool loop = false;  // read while playing: turned off, the clip ends with the pass it is in
    Output output = Output::Sound;

    SoundSource() = default;
    // A copy takes the design values; what is playing stays with the original.
    SoundSource(const SoundSource& other);
    ~SoundSource() override;
    static void describe(Describe<SoundSource>& d);

    // Plays clip from its start, in place of what play() played before. Ignored while the source is off.
    void play();
    // Plays c once over what is playing, at volume times the source's volume. Ignored while the source is
    // off.
    void playOnce(const Clip& c, float volumeScale = 1);
    // Ends what play() and playOnce() started.
    void stop();
    // Holds everything the source plays where it is; resume() goes on from there.
    void pause();
    void resume();
    // Whether the clip started by play() is sounding: false once it ran out, after stop() and while paused.
    bool isPlaying() const;
    // The length of clip in seconds, 0 without one.
    float clipLength() const { return clip.length(); }

    // Every switch-off, destruction included, comes through here.
    void onDisable() override;

    // The audio system's end-of-frame pass: ended voices go, the device follows the rest. False once nothing
    // is left to follow, and the system lets the source go until it plays again.
    bool update(AudioSystem& system);

private:
    AudioSystem* system();
    double now() const;
    void track();
    void release(Voice& v);
    // Ends what has run out before a question is answered.
    void refresh() const;

    AudioSystem* system_ = nullptr;
    bool tracked_ = false;
    mutable std::optional<Voice> main_;
    mutable std::vector<Voice> shots_;
};

}  // namespace engine::audio
