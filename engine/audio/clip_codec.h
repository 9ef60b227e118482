#pragma once
// Lets data files name clips: "clip": "laser_shot", or null. Include it in the .cpp that describes a class
// with Clip fields, after describe.h.

#include "engine/audio/clip.h"
#include "engine/core/describe.h"

namespace engine {

template <>
struct Codec<audio::Clip> {
    static constexpr bool kHasRefs = false;
    static void read(const Json& j, audio::Clip& out, LoadContext& ctx);
};

}  // namespace engine
