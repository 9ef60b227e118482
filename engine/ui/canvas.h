#pragma once
// The root of a screen-space UI. Its elements are the objects below it; sizes and positions are in canvas
// units of its reference size, scaled to fit the 540 x 960 screen. Canvases draw by order, then in the order
// they were switched on; a canvas inside another is part of the outer one.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
template <class T>
class Describe;
}

namespace engine::ui {

class Canvas : public Component {
public:
    Vec2 referenceSize{1080, 1920};
    int order = 0;
    // How far, in canvas units, a press on a button inside a scroll view moves before the view takes it over.
    float dragDistance = 20;

    // Canvas units to screen pixels.
    float scale() const;

    void onEnable() override;
    void onDisable() override;
    static void describe(Describe<Canvas>& d);

private:
    friend class UiSystem;
    std::uint64_t enabledAt_ = 0;  // ties between equal orders go to the canvas switched on first
};

}  // namespace engine::ui
