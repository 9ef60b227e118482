#pragma once
// Three volume sliders (master, sound effects, music) that drive the mixer in decibels, each with its
// percentage label. The scenes' volume controllers differ only in where the sliders start.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class VolumeSliders : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> Master, Sound, Music;
    engine::Ref<engine::ui::Label> GlobaleSliderValue, SoundsSliderValue, MusicSliderValue;

    template <class T>
    static void describeSliders(engine::Describe<T>& d);

    void SetGlobalVolume(float v);
    void SetSoundsVolume(float v);
    void SetMusicVolume(float v);

    // 0.6 shows "60%"; halves go to the even neighbour.
    static std::string percentLabel(float v);
    // 20 log10(v + 0.0001): 0 is -80 dB.
    static float decibels(float v);

protected:
    // Each slider's change runs its handler.
    void listenToSliders();
    // The labels from the sliders as they are, then the sliders set in the order master, sound, music; each
    // change updates its label and the mixer.
    void startAt(float master, float sound, float music);
};

}  // namespace game
