#pragma once
// What the UI puts on screen in a frame, back to front. The UI builds it; the desktop window draws it over
// the world. Positions are logical screen pixels of the 540 x 960 view, origin at the bottom-left.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::ui {

struct DrawItem {
    enum class Kind { Image, Text };
    enum class Fill { Horizontal, Vertical, Radial };
    enum class Align { Start, Center, End };  // left/bottom, middle, right/top

    Kind kind = Kind::Image;
    Vec2 min, max;  // the rectangle
    Color color;
    // Inside a scroll view: draw only the part within clipMin..clipMax (the view's own rectangle).
    bool clip = false;
    Vec2 clipMin, clipMax;

    // Image: a sprite name from data/sprites.json, or empty for a plain filled rectangle.
    std::string sprite;
    float fillAmount = 1;  // 0..1 of the image shown
    Fill fill = Fill::Horizontal;
    bool fillFromEnd = false;  // fill from the right or top instead of the left or bottom

    // Text: plain text, wrapped inside the rectangle.
    std::string text;
    float fontSize = 24;  // logical pixels
    Align horizontal = Align::Center;
    Align vertical = Align::Center;
};

// Implemented by the UI system; the window finds it among the world's systems.
class DrawListSource {
public:
    virtual ~DrawListSource() = default;
    // Replaces what `out` holds with this frame's items. The caller keeps one list per source across frames,
    // so a source that overwrites items in place draws without allocating.
    virtual void collect(std::vector<DrawItem>& out) const = 0;
};

}  // namespace engine::ui
