/*
 * Registers the UI's component classes and gives a world its UI system; registerClasses can also
 * be called alone, as it needs no world.
 */
#include "engine/ui/install.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/vertical_layout.h"

namespace engine::ui {

void registerClasses() {
    registerClass<Canvas>("Canvas");
    registerClass<Rect>("Rect");
    registerClass<Label>("Label");
    registerClass<Image>("Image");
    registerClass<Button>("Button");
    registerClass<Toggle>("Toggle");
    registerClass<Slider>("Slider");
    registerClass<ScrollView>("ScrollView");
    registerClass<VerticalLayout>("VerticalLayout");
    registerClass<TextInput>("TextInput");
}

void install(World& world) {
    registerClasses();
    // A second install on the same world keeps the system it has, along with the canvases already
    // added to it, instead of adding another.
    if (!world.system<UiSystem>()) world.emplaceSystem<UiSystem>(world);
}

}  // namespace engine::ui
