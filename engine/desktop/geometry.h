#pragma once
// Textured triangles for the window, gathered into as few draw calls as the textures allow. A quad's texture
// coordinates may run past 0..1: with repeat wrap the picture tiles (a scrolling backdrop, a beam), with
// clamp only the part inside the picture is drawn.

#include <vector>

#include <SDL.h>

#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine::desktop {

class Batch {
public:
    explicit Batch(SDL_Renderer* renderer) : renderer_(renderer) {}
    void add(SDL_Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    void flush();

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
};

// Corners of a quad in window pixels, by their (s, t) parameters: s runs along, t across.
struct Quad {
    Vec2 p00, p10, p11, p01;
};

// Texture coordinates at s = 0 and 1 (u) and t = 0 and 1 (v, upwards), in the material's units.
struct TextureSpan {
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
};

// Colours run from c0 at s = 0 to c1 at s = 1. Without a texture the quad is plain colour.
void drawQuad(Batch& batch, SDL_Texture* texture, const Quad& q, Color c0, Color c1, const TextureSpan& span,
              render::Wrap wrap);

SDL_Color toSdl(Color c);

}  // namespace engine::desktop
