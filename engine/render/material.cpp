/*
 * Ties a material's fields to their data names, with the wrap mode written as a word, not a
 * number.
 */
#include "engine/render/material.h"

#include "engine/render/sprite_name_codec.h"

namespace engine::render {

void Material::describe(Describe<Material>& d) {
    d.field("texture", &Material::texture)
        .field("textureOffset", &Material::textureOffset)
        .field("textureScale", &Material::textureScale)
        .field("wrap", &Material::wrap, {{"clamp", Wrap::Clamp}, {"repeat", Wrap::Repeat}});
}

}  // namespace engine::render
