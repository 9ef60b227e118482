/*
 * Draws the UI's items in list order, as images or text, through a shared batch. Item rectangles
 * arrive in logical pixels and pass through the letterbox to window pixels. draw() follows the
 * clip from item to item and flushes the batch before each change. Images may be partly filled
 * along an axis or as a radial fan, while text is fetched from the text cache as a texture and
 * placed by its alignment.
 */
#include "engine/desktop/overlay_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/desktop/text_cache.h"
#include "engine/desktop/textures.h"

namespace engine::desktop {
namespace {

using ui::DrawItem;

SDL_Rect clipRect(const DrawItem& item, const Letterbox& box) {
    // Logical y runs up and window y down, so the top-left corner comes from the smallest x and
    // the largest y.
    Vec2 topLeft = box.toWindow({item.clipMin.x, item.clipMax.y});
    Vec2 bottomRight = box.toWindow({item.clipMax.x, item.clipMin.y});
    // Rounding outwards keeps pixels that the clip only partly covers.
    int x0 = static_cast<int>(std::floor(topLeft.x)), y0 = static_cast<int>(std::floor(topLeft.y));
    int x1 = static_cast<int>(std::ceil(bottomRight.x)), y1 = static_cast<int>(std::ceil(bottomRight.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Vertex vertexAt(Vec2 p, SDL_Color c, Vec2 uv) {
    return {{p.x, p.y}, c, {uv.x, uv.y}};
}

// The point where a ray from the rectangle's centre at this angle (0 = up, clockwise) leaves it.
Vec2 rimPoint(Vec2 centre, Vec2 half, float degrees) {
    float a = degrees * kDegToRad;
    Vec2 d{std::sin(a), std::cos(a)};
    // A ray parallel to an axis never meets the sides across it; the huge distance lets the other
    // axis decide and avoids dividing by zero.
    float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return centre + d * std::min(tx, ty);
}

}  // namespace

void OverlayPainter::draw(const std::vector<DrawItem>& items, const Letterbox& box, const SDL_Rect& viewClip,
                          Batch& batch) {
    // Starts from the assumption that the caller has already set viewClip on the renderer;
    // unclipped items at the front do not set it.
    bool clipped = false;
    SDL_Rect current = viewClip;
    for (const DrawItem& item : items) {
        SDL_Rect want = item.clip ? clipRect(item, box) : viewClip;
        if (item.clip != clipped || (item.clip && !SDL_RectEquals(&want, &current))) {
            // Triangles gathered so far belong to the old clip and must be drawn before it
            // changes.
            batch.flush();
            SDL_Rect inside;
            // A clip wholly outside the view becomes an empty rectangle.
            if (!SDL_IntersectRect(&want, &viewClip, &inside)) inside = {viewClip.x, viewClip.y, 0, 0};
            SDL_RenderSetClipRect(renderer_, &inside);
            clipped = item.clip;
            // Keeps the clip before intersection, because that is what the next item's rectangle
            // is compared with.
            current = want;
        }
        if (item.kind == DrawItem::Kind::Image)
            image(item, box, batch);
        else
            text(item, box, batch);
    }
    batch.flush();
    SDL_RenderSetClipRect(renderer_, &viewClip);
}

void OverlayPainter::image(const DrawItem& item, const Letterbox& box, Batch& batch) {
    float fill = clamp01(item.fillAmount);
    if (fill <= 0 || item.color.a <= 0) return;
    SDL_Texture* texture = textures_.get(std::string_view(item.sprite));
    // Corners in logical pixels and their texture coordinates (v = 0 at the bottom).
    Vec2 lo = item.min, hi = item.max;
    Vec2 uvLo{0, 0}, uvHi{1, 1};
    if (item.fill == DrawItem::Fill::Horizontal && fill < 1) {
        // Position and texture are cut together, so the picture is cropped, not squeezed. A 100
        // wide image at fill 0.25 keeps its left 25 pixels with u from 0 to 0.25, or from the end
        // its right 25 with u from 0.75 to 1.
        float w = (hi.x - lo.x) * fill;
        if (item.fillFromEnd) {
            lo.x = hi.x - w;
            uvLo.x = 1 - fill;
        } else {
            hi.x = lo.x + w;
            uvHi.x = fill;
        }
    } else if (item.fill == DrawItem::Fill::Vertical && fill < 1) {
        float h = (hi.y - lo.y) * fill;
        if (item.fillFromEnd) {
            lo.y = hi.y - h;
            uvLo.y = 1 - fill;
        } else {
            hi.y = lo.y + h;
            uvHi.y = fill;
        }
    } else if (item.fill == DrawItem::Fill::Radial && fill < 1) {
        // A fan from the centre, from the top going clockwise (counter-clockwise from the end).
        SDL_Color c = toSdl(item.color);
        Vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
        auto at = [&](float degrees) {
            Vec2 p = rimPoint(centre, half, item.fillFromEnd ? -degrees : degrees);
            // An image with no width or height takes the middle of the picture on that axis
            // instead of dividing by zero.
            Vec2 uv{half.x > 0 ? (p.x - lo.x) / (hi.x - lo.x) : 0.5f,
                    half.y > 0 ? (p.y - lo.y) / (hi.y - lo.y) : 0.5f};
            return vertexAt(box.toWindow(p), c, {uv.x, 1 - uv.y});
        };
        SDL_Vertex middle = vertexAt(box.toWindow(centre), c, {0.5f, 0.5f});
        // A full turn would take 72 steps, so a triangle spans at most about 5 degrees; fill 0.5
        // gives 36.
        int steps = std::max(1, static_cast<int>(std::ceil(fill * 72)));
        for (int i = 0; i < steps; ++i)
            batch.add(texture, middle, at(360 * fill * i / steps), at(360 * fill * (i + 1) / steps));
        return;
    }
    // Corners start at the bottom-left with s to the right and t upwards, which matches v running
    // up in drawQuad.
    Quad q{box.toWindow({lo.x, lo.y}), box.toWindow({hi.x, lo.y}), box.toWindow({hi.x, hi.y}),
           box.toWindow({lo.x, hi.y})};
    drawQuad(batch, texture, q, item.color, item.color, {uvLo.x, uvHi.x, uvLo.y, uvHi.y},
             render::Wrap::Clamp);
}

void OverlayPainter::text(const DrawItem& item, const Letterbox& box, Batch& batch) {
    if (item.text.empty() || item.color.a <= 0) return;
    Vec2 topLeft = box.toWindow({item.min.x, item.max.y});
    Vec2 bottomRight = box.toWindow({item.max.x, item.min.y});
    float width = bottomRight.x - topLeft.x, height = bottomRight.y - topLeft.y;
    auto align = item.horizontal == DrawItem::Align::Start ? TextCache::Align::Left
                 : item.horizontal == DrawItem::Align::End ? TextCache::Align::Right
                                                           : TextCache::Align::Centre;
    // Text is rendered at its size in window pixels, so it is not scaled when drawn.
    int pixels = static_cast<int>(std::lround(item.fontSize * box.scale));
    TextCache::Rendered t = text_.render(item.text, pixels, static_cast<int>(std::floor(width)), align);
    if (!t.texture) return;
    float x = topLeft.x, y = topLeft.y;
    // Text wider or taller than its box gives a negative remainder and sticks out evenly on both
    // sides when centred.
    if (item.horizontal == DrawItem::Align::Center) x += (width - t.width) / 2;
    if (item.horizontal == DrawItem::Align::End) x += width - t.width;
    if (item.vertical == DrawItem::Align::Center) y += (height - t.height) / 2;
    if (item.vertical == DrawItem::Align::Start) y += height - t.height;  // Start is the bottom
    float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
    // Window y grows downwards, so the bottom edge y + h comes first to keep the text upright.
    Quad q{{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
    drawQuad(batch, t.texture, q, item.color, item.color, {}, render::Wrap::Clamp);
}

}  // namespace engine::desktop
