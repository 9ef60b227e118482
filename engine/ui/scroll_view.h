#pragma once
// A scroll view: its own rectangle is the view, and its content (a Rect below it, usually taller) slides up
// and down behind it. The position is normalised: 1 shows the content's top, 0 its bottom. Dragging on the
// view scrolls it; a press on a button inside it that moves far enough becomes a drag of the view. What lies
// outside the view is neither drawn nor pressed.

#include "engine/core/handle.h"
#include "engine/ui/pointer.h"
#include "engine/ui/widget.h"

namespace engine {
template <class T>
class Describe;
}

namespace engine::ui {

class Rect;

class ScrollView : public Widget, public PointerListener {
public:
    Ref<Rect> content;
    bool draggable = true;

    float verticalPosition() const { return position_; }
    // Clamped to 0..1; a value that is not a number is ignored.
    void setVerticalPosition(float v);

    // For the UI system: slides the content's rectangle (screen pixels) to the current position.
    void placeContent(Vec2 viewMin, Vec2 viewMax, Vec2& min, Vec2& max);
    void pointerDrag(const PointerEvent& e) override;
    static void describe(Describe<ScrollView>& d);

private:
    float position_ = 1;
    float travel_ = 0;  // pixels the content can slide, from the last refresh
};

}  // namespace engine::ui
