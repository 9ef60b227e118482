#pragma once
// The window's textures of the game's sprites, drawn from data/sprites.json the first time each is needed.

#include <string_view>
#include <unordered_map>

#include <SDL.h>

#include "engine/core/names.h"
#include "engine/render/sprite_name.h"

namespace engine {
class World;
}

namespace engine::desktop {

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, World& world) : renderer_(renderer), world_(world) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    SDL_Texture* get(const render::SpriteName& sprite);
    // By name, for the UI's images; an unknown name is logged once and gives none.
    SDL_Texture* get(std::string_view name);
    // A soft white dot, for particles without a sprite.
    SDL_Texture* dot();

private:
    SDL_Texture* make(const render::SpriteDef& def);
    SDL_Renderer* renderer_;
    World& world_;
    std::unordered_map<Name, SDL_Texture*> textures_;  // none where a name was refused
    SDL_Texture* dot_ = nullptr;
};

}  // namespace engine::desktop
