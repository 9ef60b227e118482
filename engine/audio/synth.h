#pragma once
// Turns a clip's recipe into samples: mono floats in -1..1 at the given rate, as many as the clip's length
// fills. Deterministic: noise comes from its own fixed sequence, never from the game's random source.

#include <vector>

#include "engine/audio/recipe.h"

namespace engine::audio {

std::vector<float> synthesize(const ClipRecipe& recipe, int sampleRate);

}  // namespace engine::audio
