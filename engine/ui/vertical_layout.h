#pragma once
// Stacks the element's active children that have a Rect from the top down, each as tall as its own size,
// with padding and spacing in canvas units; it writes their Rects (so code can read where a row went), at
// every refresh of the UI or at once with updateNow(). It can stretch the rows to its width and fit its own
// height to them (its size.y, for anchors that do not stretch vertically).

#include "engine/ui/widget.h"

namespace engine {
template <class T>
class Describe;
}

namespace engine::ui {

class VerticalLayout : public Widget {
public:
    float spacing = 0;
    float paddingTop = 0, paddingBottom = 0, paddingLeft = 0, paddingRight = 0;
    bool stretchWidth = true;
    bool fitHeight = false;

    // Places the rows now, and brings every screen rectangle of the UI up to date.
    void updateNow();

    void beforeRect() override;
    void arrange(const Element& self) override;
    static void describe(Describe<VerticalLayout>& d);

private:
    void placeRows();
};

}  // namespace engine::ui
