/*
 * Works out the canvas scale and keeps the UI system told of which canvases are enabled.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

float Canvas::scale() const {
    // Avoids a division by zero; such a canvas gets a scale of 1.
    if (referenceSize.x <= 0 || referenceSize.y <= 0) return 1;
    // The smaller ratio lets the whole canvas fit: 1080 x 1280 on a 540 x 960 screen gives
    // min(0.5, 0.75) = 0.5.
    return std::min(kScreenSize.x / referenceSize.x, kScreenSize.y / referenceSize.y);
}

void Canvas::onEnable() {
    if (auto* ui = world().system<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (auto* ui = world().system<UiSystem>()) ui->removeCanvas(*this);
}

void Canvas::describe(Describe<Canvas>& d) {
    d.field("referenceSize", &Canvas::referenceSize)
        .field("order", &Canvas::order)
        .field("dragDistance", &Canvas::dragDistance)
        .check([](const Canvas& c) {
            if (c.referenceSize.x <= 0 || c.referenceSize.y <= 0)
                return std::string("referenceSize must be positive");
            return c.dragDistance >= 0 ? std::string() : "dragDistance must not be negative";
        });
}

}  // namespace engine::ui
