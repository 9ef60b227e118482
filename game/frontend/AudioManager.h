#pragma once
// The volume controllers of the scenes' options panels. `AudioManager` (intro, worlds and world scenes)
// starts from the record's volumes; the mission core plays its effects at its sound slider's value less a
// fixed amount, and the options panels store the sound and music values in the record. `AudioManagerOpen`
// (the opening scene) starts from fixed values whatever the record holds.

#include "engine/core/handle.h"
#include "game/frontend/VolumeSliders.h"

namespace game {

class AudioManager : public VolumeSliders {
public:
    static inline engine::Ref<AudioManager> instance;

    static void describe(engine::Describe<AudioManager>& d);
    void onCreate() override;
    void start() override;

    // The sound slider's value, the base of every effect volume (1 when the scene has no controller).
    static float soundVolume();
};

class AudioManagerOpen : public VolumeSliders {
public:
    static constexpr float kStartSound = 0.6f;
    static constexpr float kStartMusic = 0.6f;

    static inline engine::Ref<AudioManagerOpen> instance;

    static void describe(engine::Describe<AudioManagerOpen>& d);
    void onCreate() override;
    void start() override;
};

}  // namespace game
