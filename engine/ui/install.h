#pragma once
// Puts the UI into a world: its component classes by their data names and the UI system.

namespace engine {
class World;
}

namespace engine::ui {

// Canvas, Rect, Label, Image, Button, Toggle, Slider, ScrollView, VerticalLayout, TextInput.
void registerClasses();
void install(World& world);

}  // namespace engine::ui
