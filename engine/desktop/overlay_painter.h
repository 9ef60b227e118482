#pragma once
// Draws the UI's items over the world: images as plain rectangles or sprites, cut by their fill amount
// (horizontally, vertically or radially), and text in DejaVu Sans, each clipped to its scroll view if it has
// one.

#include <vector>

#include <SDL.h>

#include "engine/desktop/geometry.h"
#include "engine/desktop/letterbox.h"
#include "engine/ui/draw_list.h"

namespace engine::desktop {

class TextureCache;
class TextCache;

class OverlayPainter {
public:
    OverlayPainter(SDL_Renderer* renderer, TextureCache& textures, TextCache& text)
        : renderer_(renderer), textures_(textures), text_(text) {}

    // viewClip: the view's rectangle in the window, the clip outside scroll views.
    void draw(const std::vector<ui::DrawItem>& items, const Letterbox& box, const SDL_Rect& viewClip,
              Batch& batch);

private:
    void image(const ui::DrawItem& item, const Letterbox& box, Batch& batch);
    void text(const ui::DrawItem& item, const Letterbox& box, Batch& batch);
    SDL_Renderer* renderer_;
    TextureCache& textures_;
    TextCache& text_;
};

}  // namespace engine::desktop
