/*
 * Layout runs in two passes over the same children: beforeRect() sums the row heights into the
 * layout's own Rect, then placeRows() writes each row's anchors, pivot and position. A UI refresh
 * reaches them through the beforeRect and arrange hooks, while updateNow() runs both itself before
 * the UiSystem recomputes the screen rectangles. Inactive children and those without a Rect take
 * no room in either pass.
 */
#include "engine/ui/vertical_layout.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void VerticalLayout::beforeRect() {
    if (!fitHeight) return;
    Rect* own = object().getComponent<Rect>();
    if (!own) return;
    float height = paddingTop + paddingBottom;
    int rows = 0;
    for (Object* child : object().children()) {
        if (!child->activeSelf()) continue;
        if (const Rect* r = child->getComponent<Rect>()) {
            height += r->size.y;
            ++rows;
        }
    }
    // Spacing lies only between rows: three rows of 40 with spacing 10 and no padding give 120 +
    // 20 = 140.
    if (rows > 1) height += spacing * static_cast<float>(rows - 1);
    own->size.y = height;
}

void VerticalLayout::placeRows() {
    float y = paddingTop;
    for (Object* child : object().children()) {
        if (!child->activeSelf()) continue;
        Rect* r = child->getComponent<Rect>();
        if (!r) continue;
        float across = stretchWidth ? 0.0f : 0.5f;
        r->anchors.min = {across, 1};
        r->anchors.max = {stretchWidth ? 1.0f : 0.5f, 1};
        r->pivot = {0.5f, 1};
        // Unequal side paddings shift the row's centre by half their difference: 30 left and 10
        // right move it 10 to the right.
        r->position = {(paddingLeft - paddingRight) / 2, -y};
        if (stretchWidth) r->size.x = -(paddingLeft + paddingRight);
        y += r->size.y + spacing;
    }
}

void VerticalLayout::arrange(const Element&) {
    placeRows();
}

void VerticalLayout::updateNow() {
    beforeRect();
    placeRows();
    if (auto* ui = world().system<UiSystem>()) ui->updateLayout();
}

void VerticalLayout::describe(Describe<VerticalLayout>& d) {
    d.field("spacing", &VerticalLayout::spacing)
        .field("paddingTop", &VerticalLayout::paddingTop)
        .field("paddingBottom", &VerticalLayout::paddingBottom)
        .field("paddingLeft", &VerticalLayout::paddingLeft)
        .field("paddingRight", &VerticalLayout::paddingRight)
        .field("stretchWidth", &VerticalLayout::stretchWidth)
        .field("fitHeight", &VerticalLayout::fitHeight);
}

}  // namespace engine::ui
