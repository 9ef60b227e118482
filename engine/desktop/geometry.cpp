/*
 * Turns quads into textured triangles and collects them for SDL. drawQuad cuts each side into
 * pieces that stay within one copy of the picture, then emits two triangles for each pair of
 * pieces. Batch gathers triangles while the texture stays the same and draws them when it changes
 * or on flush(). Whoever uses a batch must flush it at the end and before changing renderer state
 * such as the clip.
 */
#include "engine/desktop/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::desktop {
namespace {

// Beyond this many repeats along one side a quad is drawn stretched instead.
constexpr int kMaxRepeats = 64;

struct Piece {
    float s0, s1;      // the part of the side it covers
    float tex0, tex1;  // texture coordinates there, 0..1
};

// Splits one side into pieces that each map into the picture once.
int pieces(float a, float b, render::Wrap wrap, std::array<Piece, kMaxRepeats + 1>& out) {
    auto at = [a, b](float s) { return a + (b - a) * s; };
    // A side with no span would make sOf divide by zero, so it becomes one piece with a constant
    // coordinate. Under repeat, 2.25 becomes 0.25.
    if (a == b) {
        float f = wrap == render::Wrap::Repeat ? a - std::floor(a) : a;
        if (wrap == render::Wrap::Clamp && (f < 0 || f > 1)) return 0;
        out[0] = {0, 1, f, f};
        return 1;
    }
    auto sOf = [a, b](float u) { return (u - a) / (b - a); };
    float lo = std::min(a, b), hi = std::max(a, b);
    if (wrap == render::Wrap::Clamp) {
        if (hi < 0 || lo > 1) return 0;
        // Keeps the part of the side that lies on the picture: coordinates from -0.5 to 1.5 give s
        // from 0.25 to 0.75, with texture 0 to 1.
        float s0 = std::clamp(sOf(std::clamp(a, 0.0f, 1.0f)), 0.0f, 1.0f);
        float s1 = std::clamp(sOf(std::clamp(b, 0.0f, 1.0f)), 0.0f, 1.0f);
        if (s0 > s1) std::swap(s0, s1);
        out[0] = {s0, s1, at(s0), at(s1)};
        return 1;
    }
    float first = std::floor(lo), last = std::ceil(hi);
    // The limit also keeps the arrays in bounds: 64 repeats need at most 65 breaks and 64 pieces.
    if (last - first > kMaxRepeats) {
        out[0] = {0, 1, a < b ? 0.0f : 1.0f, a < b ? 1.0f : 0.0f};
        return 1;
    }
    // Breaks where the coordinate crosses a whole number, in the order of s.
    std::array<float, kMaxRepeats + 2> breaks;
    int n = 0;
    breaks[n++] = 0;
    // For coordinates 0.5 to 2.25 the breaks fall at 1 and 2, that is s = 0.286 and 0.857. The
    // three pieces then map to 0.5..1, 0..1 and 0..0.25.
    for (float k = first + 1; k < last; k += 1)
        breaks[n++] = sOf(k);
    // When the coordinate runs backwards the breaks come out in falling s, hence the sort.
    std::sort(breaks.begin() + 1, breaks.begin() + n);
    breaks[n++] = 1;
    int count = 0;
    for (int i = 0; i + 1 < n; ++i) {
        float s0 = breaks[i], s1 = breaks[i + 1];
        if (s1 - s0 <= 1e-6f) continue;
        // The middle of the piece decides which copy it lies in, since its ends sit on whole
        // numbers where rounding could tip floor() either way.
        float cell = std::floor(at((s0 + s1) / 2));
        out[count++] = {s0, s1, at(s0) - cell, at(s1) - cell};
    }
    return count;
}

Vec2 point(const Quad& q, float s, float t) {
    // Bilinear: a point along each of the two long edges, then between them.
    return lerp(lerp(q.p00, q.p10, s), lerp(q.p01, q.p11, s), t);
}

Color mix(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

SDL_Vertex vertex(Vec2 p, Color c, float u, float v) {
    return {{p.x, p.y}, toSdl(c), {u, v}};
}

}  // namespace

SDL_Color toSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void Batch::add(SDL_Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    // Drawing the gathered triangles before switching texture keeps them in the order they were
    // added.
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void Batch::flush() {
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), nullptr,
                           0);
    vertices_.clear();
}

void drawQuad(Batch& batch, SDL_Texture* texture, const Quad& q, Color c0, Color c1, const TextureSpan& span,
              render::Wrap wrap) {
    // Plain colour needs no splitting, so span and wrap are ignored.
    if (!texture) {
        SDL_Vertex a = vertex(q.p00, c0, 0, 0), b = vertex(q.p10, c1, 0, 0), c = vertex(q.p11, c1, 0, 0),
                   d = vertex(q.p01, c0, 0, 0);
        batch.add(nullptr, a, b, c);
        batch.add(nullptr, a, c, d);
        return;
    }
    std::array<Piece, kMaxRepeats + 1> along, across;
    int na = pieces(span.u0, span.u1, wrap, along);
    int nc = pieces(span.v0, span.v1, wrap, across);
    for (int i = 0; i < na; ++i) {
        const Piece& s = along[i];
        // Colours are taken at the piece's own ends, so the gradient runs on smoothly across the
        // cuts.
        Color cs0 = mix(c0, c1, s.s0), cs1 = mix(c0, c1, s.s1);
        for (int j = 0; j < nc; ++j) {
            const Piece& t = across[j];
            // Texture rows run top to bottom; v runs upwards.
            SDL_Vertex a = vertex(point(q, s.s0, t.s0), cs0, s.tex0, 1 - t.tex0);
            SDL_Vertex b = vertex(point(q, s.s1, t.s0), cs1, s.tex1, 1 - t.tex0);
            SDL_Vertex c = vertex(point(q, s.s1, t.s1), cs1, s.tex1, 1 - t.tex1);
            SDL_Vertex d = vertex(point(q, s.s0, t.s1), cs0, s.tex0, 1 - t.tex1);
            batch.add(texture, a, b, c);
            batch.add(texture, a, c, d);
        }
    }
}

}  // namespace engine::desktop
