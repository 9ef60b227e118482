#pragma once
// Reads a MethodCall from a data file and checks, once the file's objects exist, that the object has a
// component answering the method. For the .cpp files that describe widgets.

#include "engine/core/describe.h"
#include "engine/ui/method_call.h"

namespace engine {

template <>
struct Codec<ui::MethodCall> {
    static constexpr bool kHasRefs = true;
    static void read(const Json& j, ui::MethodCall& out, LoadContext& ctx);
    static void remap(ui::MethodCall& call, const Remap& r) { Codec<Ref<Object>>::remap(call.object, r); }
};

}  // namespace engine
