#pragma once
// The immediate-mode box (the boss's health box): code asks for it every frame it wants it shown, and it is
// drawn that frame only, over every canvas. Positions are GUI pixels of the 540 x 960 screen measured from
// the top-left corner.

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
template <class T>
class Describe;
}

namespace engine::ui {

struct BoxStyle {
    Color color{0, 0, 0, 0.6f};
    std::string sprite;
    Color textColor;
    float fontSize = 14;  // pixels
    static void describe(Describe<BoxStyle>& d);
};

// Shows the box this frame on the current world's UI; nothing without one.
void showBox(Vec2 topLeft, Vec2 size, std::string_view text = {}, const BoxStyle& style = {});

}  // namespace engine::ui
