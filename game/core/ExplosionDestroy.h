#pragma once
// An explosion: plays its clip once at the effects volume taken when it was made, then switches itself off
// (back to its pool) after two seconds. A special explosion is removed for good instead.

#include "engine/audio/clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class ExplosionDestroy : public engine::Component {
public:
    static constexpr float kLifetime = 2;
    static constexpr float kReduction = 0.2f;  // the explosion sits this far below the effects slider

    engine::audio::Clip _clip;

    static void describe(engine::Describe<ExplosionDestroy>& d);
    void onCreate() override;
    void onEnable() override;
    engine::Routine Disable();
    void Destroy();

    float volume() const { return exploVolume; }

private:
    void playClip();

    engine::Ref<engine::audio::SoundSource> _audio;
    float time = kLifetime;
    float exploVolume = 0;
    float reductionVolume = kReduction;
    bool isSpecial = false;
};

}  // namespace game
