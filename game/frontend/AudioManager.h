#pragma once
// The volume controller of a scene's options panel: three sliders (master, sound effects, music) that drive
// the mixer in decibels, each with its percentage label. The mission core plays its effects at the sound
// slider's value less a fixed amount, and the options panels store the sound and music values in the record.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class AudioManager : public engine::Component {
public:
    static inline engine::Ref<AudioManager> instance;

    engine::Ref<engine::ui::Slider> Master, Sound, Music;
    engine::Ref<engine::ui::Label> GlobaleSliderValue, SoundsSliderValue, MusicSliderValue;

    static void describe(engine::Describe<AudioManager>& d);
    void onCreate() override;
    void start() override;

    void SetGlobalVolume(float v);
    void SetSoundsVolume(float v);
    void SetMusicVolume(float v);

    // The sound slider's value, the base of every effect volume (1 when the scene has no controller).
    static float soundVolume();

    // 0.6 shows "60%"; halves go to the even neighbour.
    static std::string percentLabel(float v);
    // 20 log10(v + 0.0001): 0 is -80 dB.
    static float decibels(float v);
};

}  // namespace game
