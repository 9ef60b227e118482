#pragma once
// Draws the render system's list in the window, back to front, then the UI overlay over it: every world
// system that puts out a UI draw list, in the order of the world's systems. Buffers are kept from frame to
// frame.

#include <vector>

#include "engine/desktop/geometry.h"
#include "engine/desktop/overlay_painter.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/strip.h"
#include "engine/ui/draw_list.h"

namespace engine::render {
class Sprite;
class Line;
class Trail;
class Particles;
}  // namespace engine::render

namespace engine::desktop {

class Window;
class TextureCache;

class WorldPainter : public render::RenderBackend {
public:
    WorldPainter(Window& window, TextureCache& textures, OverlayPainter& overlay);

    void drawFrame(render::RenderSystem& system) override;

private:
    Vec2 toWindow(Vec2 world) const { return box_.toWindow(view_.worldToScreen(world)); }
    void drawSprite(const render::Sprite& s);
    void drawStrip(const render::Material& material);
    void drawParticles(const render::Particles& p);

    Window& window_;
    TextureCache& textures_;
    OverlayPainter& overlay_;
    Batch batch_;
    Letterbox box_;
    render::CameraView view_;
    render::Strip strip_;
    std::vector<Vec2> left_, right_;
    std::vector<float> along_;
    std::vector<std::vector<ui::DrawItem>> items_;
};

}  // namespace engine::desktop
