#pragma once
// What the audio part keeps of one clip: its name, its recipe and its length.

#include <string>

#include "engine/audio/clip.h"
#include "engine/audio/recipe.h"

namespace engine::audio {

struct ClipInfo {
    std::string name;
    ClipRecipe recipe;
    double length = 0;
};

}  // namespace engine::audio
