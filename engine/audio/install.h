#pragma once
// Puts the audio part into a new world: the "SoundSource" class, the audio system with its mixer, the clips
// of data/clips.json (a malformed file stops the run with its message), and in desktop runs the device.

namespace engine {
class World;
}

namespace engine::audio {

void install(World& world, bool headless);

}  // namespace engine::audio
