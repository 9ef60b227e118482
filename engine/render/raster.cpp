/*
 * Draws a sprite definition into RGBA bytes on the CPU. rasterize() picks the picture's size, then
 * asks ShapeDistance how far each pixel's centre is from the shape's edge, negative inside, and
 * turns that distance into soft-edged fill and outline. Seeded dots are then mixed into the
 * colours without changing their alpha. Colours stay as floats until the last loop, so the
 * blending is not rounded at each stage. Distances are in world units, with the origin at the
 * sprite's centre and y up, while the rows run from the top down.
 */
#include "engine/render/raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/render/sprite_table.h"

namespace engine::render {
namespace {

// Outlines of the fixed shapes, in the size box's units (-0.5..0.5), counter-clockwise.
constexpr std::array<Vec2, 3> kTriangle{{{0, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}}};
constexpr std::array<Vec2, 4> kDiamond{{{0, 0.5f}, {-0.5f, 0}, {0, -0.5f}, {0.5f, 0}}};
constexpr std::array<Vec2, 13> kShip{{{0, 0.5f},
                                      {-0.1f, 0.22f},
                                      {-0.18f, -0.02f},
                                      {-0.5f, -0.3f},
                                      {-0.5f, -0.42f},
                                      {-0.16f, -0.32f},
                                      {-0.12f, -0.5f},
                                      {0.12f, -0.5f},
                                      {0.16f, -0.32f},
                                      {0.5f, -0.42f},
                                      {0.5f, -0.3f},
                                      {0.18f, -0.02f},
                                      {0.1f, 0.22f}}};

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.lengthSquared();
    // The nearest point on the line through a and b, held between the two ends. When a and b
    // coincide, t is 0 and the distance is to that point.
    float t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).length();
}

// Signed distance to a simple polygon (concave allowed): negative inside.
float polygonDistance(Vec2 p, std::span<const Vec2> pts) {
    float best = 1e30f;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is included. With no points the
    // loop is skipped and the result is far outside, which draws nothing.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        Vec2 a = pts[j], b = pts[i];
        best = std::min(best, segmentDistance(p, a, b));
        // Counts the edges crossed by a ray towards larger x; an odd number means inside. Testing
        // each end with the same strict comparison counts a shared corner consistently, and it
        // rules out level edges, whose height of 0 would be divided by.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside ? -best : best;
}

float ellipseDistance(Vec2 p, Vec2 radii) {
    // k is 1 on the edge. The result is exact for a circle and an estimate for other ellipses:
    // radii 2 and 1 with p at (3, 0) give k 1.5 and distance 0.5, where the true one is 1.
    float k = Vec2{p.x / radii.x, p.y / radii.y}.length();
    return (k - 1) * std::min(radii.x, radii.y);
}

float boxDistance(Vec2 p, Vec2 half, float corner) {
    // A corner radius larger than the shorter half side is cut to it. The distance is taken to a
    // box shrunk by r, then r is taken off, which rounds the corners: half size (2, 1) and r 0.5
    // put the point (2, 1) about 0.21 outside.
    float r = std::min(corner, std::min(half.x, half.y));
    Vec2 q{std::abs(p.x) - (half.x - r), std::abs(p.y) - (half.y - r)};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// The outline is scaled once on construction and reused for each pixel. The definition is held by
// reference, so it must outlive this object.
class ShapeDistance {
public:
    explicit ShapeDistance(const SpriteDef& def) : def_(def), half_(def.size * 0.5f) {
        auto scaled = [this](std::span<const Vec2> unit) {
            for (Vec2 u : unit)
                points_.push_back({u.x * def_.size.x, u.y * def_.size.y});
        };
        switch (def.shape) {
            case Shape::Triangle:
                scaled(kTriangle);
                break;
            case Shape::Diamond:
                scaled(kDiamond);
                break;
            case Shape::Ship:
                scaled(kShip);
                break;
            case Shape::Polygon:
                scaled(def.points);
                break;
            default:
                break;
        }
    }

    float operator()(Vec2 p) const {
        switch (def_.shape) {
            case Shape::Circle:
                return ellipseDistance(p, half_);
            case Shape::Ring: {
                float outer = ellipseDistance(p, half_);
                float inner = ellipseDistance(p, half_ * (1 - def_.thickness));
                // Inside the outer ellipse and outside the inner one. The thickness is a fraction
                // of the radius: 0.25 at radius 2 leaves a hole of radius 1.5.
                return std::max(outer, -inner);
            }
            case Shape::Box:
                return boxDistance(p, half_, def_.cornerRadius);
            default:
                return polygonDistance(p, points_);
        }
    }

private:
    const SpriteDef& def_;
    Vec2 half_;
    std::vector<Vec2> points_;
};

Color mix(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

std::uint8_t toByte(float v) {
    // Clamped first, since a value outside 0..1 would wrap when narrowed to a byte; 0.5 becomes
    // 128.
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}

// A small, fixed random sequence, so that a sprite looks the same in every run.
class Scatter {
public:
    // The added 1 gives seed 0 a state of 1; a state of 0 would repeat 0 for ever.
    explicit Scatter(int seed) : state_(static_cast<std::uint32_t>(seed) * 2654435761u + 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Divides by one more than the largest value, so the result stays below 1.
        return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x1000000);
    }

private:
    std::uint32_t state_;
};

}  // namespace

Color Pixels::at(int x, int y) const {
    // Not range-checked: x and y must lie within the picture.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Pixels rasterize(const SpriteDef& def, float pixelsPerUnit, int maxSide) {
    float ppu = pixelsPerUnit;
    float longest = std::max(def.size.x, def.size.y) * ppu;
    // Both sides shrink by the same factor: 20 by 10 units at 100 pixels per unit would be 2000
    // wide, so a limit of 1024 gives 1024 by 512.
    if (longest > static_cast<float>(maxSide)) ppu *= static_cast<float>(maxSide) / longest;
    Pixels out;
    out.width = std::max(1, static_cast<int>(std::lround(def.size.x * ppu)));
    out.height = std::max(1, static_cast<int>(std::lround(def.size.y * ppu)));
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);

    // Taken from the rounded size, not from ppu, so the pixels span the sprite exactly; px and py
    // can differ slightly.
    const float px = def.size.x / static_cast<float>(out.width);  // world units per pixel
    const float py = def.size.y / static_cast<float>(out.height);
    const float pixel = std::min(px, py);
    auto centre = [&](float ix, float iy) {
        return Vec2{(ix + 0.5f) * px - def.size.x * 0.5f, def.size.y * 0.5f - (iy + 0.5f) * py};
    };

    ShapeDistance distance(def);
    const bool outlined = def.outline.a > 0 && def.outlineWidth > 0;
    std::vector<Color> colours(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float d = distance(centre(static_cast<float>(x), static_cast<float>(y)));
            // A ramp one pixel wide across the edge: full from half a pixel inside, 0.5 on the
            // edge, none from half a pixel outside.
            float coverage = clamp01(0.5f - d / pixel);
            Color c = def.fill;
            // The same ramp moved inwards by outlineWidth, so the outline lies within the shape
            // and does not enlarge it.
            if (outlined) c = mix(def.outline, def.fill, clamp01(0.5f - (d + def.outlineWidth) / pixel));
            c.a *= coverage;
            colours[static_cast<std::size_t>(y) * out.width + x] = c;
        }
    }

    Scatter scatter(def.dots.seed);
    for (int i = 0; i < def.dots.count; ++i) {
        // Braces evaluate left to right, so x takes the first number and y the second; changing
        // the order of these draws changes the picture.
        Vec2 at{(scatter.next() - 0.5f) * def.size.x, (scatter.next() - 0.5f) * def.size.y};
        float radius = def.dots.radius * (0.6f + 0.4f * scatter.next());
        int cx = static_cast<int>(std::floor((at.x + def.size.x * 0.5f) / px));
        int cy = static_cast<int>(std::floor((def.size.y * 0.5f - at.y) / py));
        // The extra pixel leaves room for the soft rim and for the rounding down of the centre.
        int rx = static_cast<int>(std::ceil(radius / px)) + 1,
            ry = static_cast<int>(std::ceil(radius / py)) + 1;
        // The ranges may run past the picture: at width 8, column -3 lands on column 5.
        for (int y = cy - ry; y <= cy + ry; ++y) {
            for (int x = cx - rx; x <= cx + rx; ++x) {
                float dd = (centre(static_cast<float>(x), static_cast<float>(y)) - at).length() - radius;
                float weight = clamp01(0.5f - dd / pixel) * def.dots.color.a;
                if (weight <= 0) continue;
                // Wrapped, so that the picture tiles without a seam.
                int wx = ((x % out.width) + out.width) % out.width,
                    wy = ((y % out.height) + out.height) % out.height;
                Color& c = colours[static_cast<std::size_t>(wy) * out.width + wx];
                // Keeps the shape's own alpha, so a dot does not show outside the outline.
                float alpha = c.a;
                c = mix(c, def.dots.color, weight);
                c.a = alpha;
            }
        }
    }

    for (std::size_t i = 0; i < colours.size(); ++i) {
        out.rgba[i * 4 + 0] = toByte(colours[i].r);
        out.rgba[i * 4 + 1] = toByte(colours[i].g);
        out.rgba[i * 4 + 2] = toByte(colours[i].b);
        out.rgba[i * 4 + 3] = toByte(colours[i].a);
    }
    return out;
}

}  // namespace engine::render
