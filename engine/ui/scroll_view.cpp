#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/describe.h"
#include "engine/ui/rect.h"

namespace engine::ui {

void ScrollView::setVerticalPosition(float v) {
    if (!std::isnan(v)) position_ = clamp01(v);
}

void ScrollView::placeContent(Vec2 viewMin, Vec2 viewMax, Vec2& min, Vec2& max) {
    float height = max.y - min.y;
    travel_ = std::max(0.0f, height - (viewMax.y - viewMin.y));
    // At 1 the content's top meets the view's top; lower positions lift it to show what is further down.
    float top = viewMax.y + (1 - position_) * travel_;
    min.y = top - height;
    max.y = top;
}

void ScrollView::pointerDrag(const PointerEvent& e) {
    // The content follows the finger: moving up by the whole travel goes from the top to the bottom.
    if (draggable && travel_ > 0) setVerticalPosition(position_ - e.delta.y / travel_);
}

void ScrollView::describe(Describe<ScrollView>& d) {
    d.field("content", &ScrollView::content)
        .field("verticalPosition", &ScrollView::position_)
        .field("draggable", &ScrollView::draggable)
        .check([](const ScrollView& s) {
            if (s.position_ < 0 || s.position_ > 1)
                return std::string("verticalPosition must be between 0 and 1");
            const Rect* c = s.content.get();
            if (c && !c->object().isDescendantOf(s.object()))
                return std::string("content must be inside the scroll view");
            return std::string();
        });
}

}  // namespace engine::ui
