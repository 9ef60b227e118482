/*
 * Paints one frame: black over the whole window, the camera's background inside the view, the
 * sorted drawables, then the UI lists. Each drawable is turned into textured quads that go through
 * one shared batch, which is flushed between the world and the UI and again at the end. The
 * drawing helpers convert world positions with box_ and view_, so drawFrame sets those before
 * calling them. It does not present the frame; that is left to the caller.
 */
#include "engine/desktop/world_painter.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/desktop/textures.h"
#include "engine/desktop/window.h"
#include "engine/render/drawable.h"
#include "engine/render/line.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_table.h"
#include "engine/render/trail.h"

namespace engine::desktop {

using render::Drawable;

WorldPainter::WorldPainter(Window& window, TextureCache& textures, OverlayPainter& overlay)
    : window_(window), textures_(textures), overlay_(overlay), batch_(window.renderer()) {}

void WorldPainter::drawFrame(render::RenderSystem& system) {
    SDL_Renderer* r = window_.renderer();
    box_ = window_.pixelBox();
    render::Camera* camera = render::Camera::main(system.world());
    // Without a main camera the frame still gets drawn, with a default view on black.
    view_ = camera ? camera->view() : render::CameraView{};
    Color background = camera ? camera->background : Color{0, 0, 0, 1};

    SDL_RenderSetClipRect(r, nullptr);
    // Black covers the whole target first and stays visible as the bars around the view; the
    // background then fills only the view.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    Vec2 size = box_.viewSize();
    SDL_Rect view{static_cast<int>(std::lround(box_.offset.x)), static_cast<int>(std::lround(box_.offset.y)),
                  static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
    SDL_RenderSetClipRect(r, &view);
    SDL_Color bg = toSdl(background);
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(r, &view);

    for (Drawable* d : system.sortedDrawables()) {
        switch (d->kind()) {
            case Drawable::Kind::Sprite:
                drawSprite(static_cast<const render::Sprite&>(*d));
                break;
            case Drawable::Kind::Line:
                // Lines and trails both fill the shared strip_, which drawStrip reads at once,
                // before the next drawable overwrites it.
                static_cast<const render::Line&>(*d).strip(strip_);
                drawStrip(d->material);
                break;
            case Drawable::Kind::Trail:
                static_cast<const render::Trail&>(*d).strip(strip_);
                drawStrip(d->material);
                break;
            case Drawable::Kind::Particles:
                drawParticles(static_cast<const render::Particles&>(*d));
                break;
        }
    }
    // Sends out the last world quads before the UI starts, so they stay beneath it.
    batch_.flush();

    // Every system that puts out a UI draw list, in the world's order. Each has a list of its own that it
    // rewrites every frame.
    std::size_t n = 0;
    for (System* s : system.world().systems()) {
        auto* source = dynamic_cast<const ui::DrawListSource*>(s);
        if (!source) continue;
        // n counts the sources met, not the systems, so each source reuses a buffer from the frame
        // before. The reference is taken after the list has grown, as growth may move the inner
        // vectors.
        if (items_.size() <= n) items_.emplace_back();
        std::vector<ui::DrawItem>& items = items_[n++];
        source->collect(items);
        overlay_.draw(items, box_, view, batch_);
    }
    // The remaining quads must go out while the clip is still set.
    batch_.flush();
    SDL_RenderSetClipRect(r, nullptr);
}

void WorldPainter::drawSprite(const render::Sprite& s) {
    SDL_Texture* texture = textures_.get(s.sprite);
    if (!texture || s.color.a <= 0) return;
    auto c = s.corners();
    Quad q{toWindow(c[0]), toWindow(c[1]), toWindow(c[2]), toWindow(c[3])};
    const render::Material& m = s.material;
    TextureSpan span{m.textureOffset.x, m.textureOffset.x + m.textureScale.x, m.textureOffset.y,
                     m.textureOffset.y + m.textureScale.y};
    // A flip swaps texture coordinates and leaves the corners alone: a span of 0 to 1 becomes 1 to
    // 0.
    if (s.flipX) std::swap(span.u0, span.u1);
    if (s.flipY) std::swap(span.v0, span.v1);
    drawQuad(batch_, texture, q, s.color, s.color, span, m.wrap);
}

// Turns the points in strip_ into a ribbon of quads. The first pass finds the two edges and the
// distance covered at each point; the second joins neighbouring points, which share their edge
// positions so that bends leave no gaps.
void WorldPainter::drawStrip(const render::Material& material) {
    const render::Strip& pts = strip_;
    if (pts.size() < 2) return;
    // Edges of the strip at each point, mitred where it bends.
    left_.clear();
    right_.clear();
    along_.clear();
    float total = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // The first point has no incoming direction and the last no outgoing one; the zero vector
        // stands for either.
        Vec2 in = i > 0 ? (pts[i].position - pts[i - 1].position).normalized() : Vec2{};
        Vec2 out = i + 1 < pts.size() ? (pts[i + 1].position - pts[i].position).normalized() : Vec2{};
        Vec2 tangent = (in + out).normalized();
        // Where the strip doubles straight back the two directions cancel out, so one of them is
        // used alone.
        if (tangent == Vec2{}) tangent = out == Vec2{} ? in : out;
        Vec2 normal{-tangent.y, tangent.x};
        Vec2 segment = out == Vec2{} ? in : out;
        float cosine = std::abs(dot(normal, Vec2{-segment.y, segment.x}));
        // Dividing by the cosine keeps the width even through a bend: at a right angle a half
        // width of 0.5 becomes about 0.71. The floor of 0.35 stops sharp corners from growing long
        // spikes, limiting the stretch to about 2.9 times.
        float half = pts[i].width / 2 / std::max(cosine, 0.35f);
        left_.push_back(toWindow(pts[i].position + normal * half));
        right_.push_back(toWindow(pts[i].position - normal * half));
        if (i > 0) total += distance(pts[i].position, pts[i - 1].position);
        along_.push_back(total);
    }
    // Points that all coincide have no length, and the texture positions below divide by it.
    if (total <= 0) return;
    SDL_Texture* texture = textures_.get(material.texture);
    const Vec2 offset = material.textureOffset, scale = material.textureScale;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        Quad q{left_[i], left_[i + 1], right_[i + 1], right_[i]};
        // The texture runs by distance, not by point number. With points at 0, 1 and 4 along the
        // strip, offset 0 and scale 1, the quads take 0 to 0.25 and 0.25 to 1.
        TextureSpan span{offset.x + scale.x * along_[i] / total, offset.x + scale.x * along_[i + 1] / total,
                         offset.y, offset.y + scale.y};
        drawQuad(batch_, texture, q, pts[i].color, pts[i + 1].color, span, material.wrap);
    }
}

void WorldPainter::drawParticles(const render::Particles& p) {
    SDL_Texture* texture = p.sprite.empty() ? textures_.dot() : textures_.get(p.sprite);
    if (!texture) return;
    Vec2 shape = p.sprite.empty() ? Vec2{1, 1} : p.sprite.size();
    // A particle's size is its height, and the width follows the sprite's shape: size 1 with a 2 x
    // 1 sprite gives h 0.5 and w 1. A sprite without height is treated as square.
    float aspect = shape.y > 0 ? shape.x / shape.y : 1;
    for (const auto& particle : p.particles()) {
        float h = p.sizeOf(particle) / 2, w = h * aspect;
        Color c = p.colorOf(particle);
        // Particles that have shrunk to nothing or faded out add no quads.
        if (h <= 0 || c.a <= 0) continue;
        Vec2 at = particle.position;
        Quad q{toWindow(at + Vec2{-w, -h}), toWindow(at + Vec2{w, -h}), toWindow(at + Vec2{w, h}),
               toWindow(at + Vec2{-w, h})};
        drawQuad(batch_, texture, q, c, c, {}, render::Wrap::Clamp);
    }
}

}  // namespace engine::desktop
