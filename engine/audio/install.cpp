#include "engine/audio/install.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_source.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"

namespace engine::audio {

void install(World& world, bool headless) {
    registerClass<SoundSource>("SoundSource");
    AudioSystem& system = world.emplaceSystem<AudioSystem>(world);
    clipLibrary(world);  // read now, so that bad clip data stops the run at start and not at its first sound
    if (!headless) system.openDevice();
}

}  // namespace engine::audio
