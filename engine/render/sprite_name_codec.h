#pragma once
// Reads a sprite name from data: "name", or null or "" for none. Include it where a class describes a
// SpriteName field.

#include "engine/core/describe.h"
#include "engine/render/sprite_name.h"

namespace engine {

template <>
struct Codec<render::SpriteName> {
    static constexpr bool kHasRefs = false;
    static void read(const Json& j, render::SpriteName& out, LoadContext& ctx);
};

}  // namespace engine
