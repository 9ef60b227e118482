/*
 * Rasterizes sprite definitions into SDL textures on first use and hands out the same texture
 * afterwards. Both get overloads share one map keyed by name, so the UI and the world reuse each
 * other's textures. The cache keeps ownership: callers must not destroy what they receive.
 */
#include "engine/desktop/textures.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/raster.h"
#include "engine/render/sprite_table.h"

namespace engine::desktop {
namespace {

// Pixels per world unit of the textures: a little above the view's 96, so a window larger than 540 x 960
// still looks sharp.
constexpr float kTexturePixelsPerUnit = 128;

}  // namespace

// Runs while the renderer still exists, since SDL textures belong to it.
TextureCache::~TextureCache() {
    for (auto& [name, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    if (dot_) SDL_DestroyTexture(dot_);
}

SDL_Texture* TextureCache::make(const render::SpriteDef& def) {
    render::Pixels p = render::rasterize(def, kTexturePixelsPerUnit);
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
    if (!t) {
        log::error("window: cannot make the texture of \"" + def.name.str() + "\": " + SDL_GetError());
        return nullptr;
    }
    // The row pitch is in bytes: four for each RGBA pixel.
    SDL_UpdateTexture(t, nullptr, p.rgba.data(), p.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* TextureCache::get(const render::SpriteName& sprite) {
    if (sprite.empty()) return nullptr;
    auto it = textures_.find(sprite.name());
    if (it != textures_.end()) return it->second;
    // A null from make is stored as well, so a texture that failed is not attempted on each draw.
    return textures_[sprite.name()] = make(*sprite.def());
}

SDL_Texture* TextureCache::get(std::string_view name) {
    if (name.empty()) return nullptr;
    Name key = Name::lookup(name);
    if (!key.empty())
        if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    const render::SpriteDef* def = render::SpriteTable::of(world_).find(Name(name));
    if (!def) {
        log::error("window: no sprite \"" + std::string(name) + "\" in sprites.json");
        // The null entry makes later requests for this name end at the map lookup, without another
        // log line.
        return textures_[Name(name)] = nullptr;
    }
    return textures_[def->name] = make(*def);
}

SDL_Texture* TextureCache::dot() {
    if (!dot_) {
        // Defined in code and held in dot_, outside the map, so it cannot clash with a sprite of
        // the same name.
        render::SpriteDef d;
        d.name = Name("particle dot");
        d.shape = render::Shape::Circle;
        d.size = {0.5f, 0.5f};
        dot_ = make(d);
    }
    return dot_;
}

}  // namespace engine::desktop
