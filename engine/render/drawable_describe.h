#pragma once
// The shared fields of drawables, for the .cpp files that describe them.

#include "engine/core/describe.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite_name_codec.h"

namespace engine::render {

template <class T>
void Drawable::describeDrawable(Describe<T>& d) {
    d.field("sortingLayer", &Drawable::sortingLayer, sortingLayerNames())
        .field("order", &Drawable::order)
        .field("material", &Drawable::material);
}

}  // namespace engine::render
