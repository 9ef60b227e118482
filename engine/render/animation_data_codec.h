#pragma once
// Readers for the animator's own field types. Include it where a class describes them.

#include "engine/core/describe.h"
#include "engine/render/animation_data.h"

namespace engine {

template <>
struct Codec<render::EventArgument> {
    static constexpr bool kHasRefs = false;
    static void read(const Json& j, render::EventArgument& out, LoadContext& ctx);
};

template <>
struct Codec<render::Condition> {
    static constexpr bool kHasRefs = false;
    static void read(const Json& j, render::Condition& out, LoadContext& ctx);
};

}  // namespace engine
