/*
 * Pairs a sprite's name with a pointer to its definition inside the world's table. Code that asks
 * for an unknown name gets an empty value and a log line, while loading data fails through the
 * load context.
 */
#include "engine/render/sprite_name.h"

#include "engine/core/log.h"
#include "engine/render/sprite_name_codec.h"
#include "engine/render/sprite_table.h"

namespace engine::render {

SpriteName SpriteName::resolve(World& world, std::string_view name) {
    if (name.empty()) return {};
    const SpriteTable& table = SpriteTable::of(world);
    if (const SpriteDef* def = table.find(Name::lookup(name))) return {def->name, def};
    log::error("no sprite \"" + std::string(name) + "\" in sprites.json" +
               (table.error().empty() ? "" : " (" + table.error() + ")"));
    return {};
}

Vec2 SpriteName::size() const {
    return def_ ? def_->size : Vec2{};
}

}  // namespace engine::render

namespace engine {

void Codec<render::SpriteName>::read(const Json& j, render::SpriteName& out, LoadContext& ctx) {
    out = {};
    if (j.is_null()) return;
    std::string name;
    Codec<std::string>::read(j, name, ctx);
    if (name.empty()) return;
    const render::SpriteTable& table = render::SpriteTable::of(ctx.world());
    // Tested before the lookup, because a table with an error holds no sprites and would make a
    // good name look unknown.
    if (!table.error().empty()) ctx.fail("cannot check the sprite \"" + name + "\": " + table.error());
    const render::SpriteDef* def = table.find(Name::lookup(name));
    if (!def) ctx.fail("no sprite \"" + name + "\" in sprites.json");
    // Reads through def, so it relies on fail() not returning.
    out = render::SpriteName(def->name, def);
}

}  // namespace engine
