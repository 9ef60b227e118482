/*
 * Passes box requests to the current world's UI system and lists the style's data fields; without
 * a world or that system a request is dropped silently, so callers need no check.
 */
#include "engine/ui/box.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void BoxStyle::describe(Describe<BoxStyle>& d) {
    d.field("color", &BoxStyle::color)
        .field("sprite", &BoxStyle::sprite)
        .field("textColor", &BoxStyle::textColor)
        .field("fontSize", &BoxStyle::fontSize);
}

void showBox(Vec2 topLeft, Vec2 size, std::string_view text, const BoxStyle& style) {
    if (!World::hasCurrent()) return;
    if (auto* ui = World::current().system<UiSystem>()) ui->showBox(topLeft, size, text, style);
}

}  // namespace engine::ui
