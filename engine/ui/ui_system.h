#pragma once
// The UI of a world: lays out every active canvas, routes pointer events to its elements, keeps the selected
// text input, and builds the draw list the desktop window draws over the world.
//
// Pointer events come through Input::uiHandler before the touch state sees them. A down goes to the topmost
// element under the pointer that takes pointers (one with a PointerListener component, or a blocking image);
// that element gets the pointer's drags and its up, wherever the pointer has gone; an up still over it is a
// click. Headless taps by object path click that element directly.
//
// The desktop window forwards the keyboard while wantsText(): typeText() with SDL's text input, backspace()
// for Backspace and submit() for Enter.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/input.h"
#include "engine/core/system.h"
#include "engine/ui/box.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/pointer.h"
#include "engine/ui/widget.h"

namespace engine {
class World;
}

namespace engine::ui {

class Canvas;
class TextInput;

struct ScreenRect {
    Vec2 min, max;
};

class UiSystem : public System, public DrawListSource {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Every active canvas, back to front, then this frame's boxes. Reuses the items already in `out`: pass
    // the same list every frame and it needs no new memory once the scene runs.
    void collect(std::vector<DrawItem>& out) const override;

    // Lays out every canvas now: layouts, scroll positions and the screen rectangles.
    void updateLayout();
    // Where an element is on screen now; empty if it is not on an active canvas.
    std::optional<ScreenRect> screenRect(const Object& element);

    // --- keyboard, for the selected text input ---
    bool wantsText() const;
    void typeText(std::string_view utf8);
    void backspace();
    void submit();
    TextInput* selectedInput() const;
    // Selects this input (its select event); the one selected before ends its edit.
    void select(TextInput& input);
    // Ends the selected input's edit (its end-of-edit event).
    void endEdit();
    // For a text input switched off while selected: it lets go without an event.
    void forget(TextInput& input);

    // --- the immediate-mode box: drawn over every canvas in the frame that asked for it ---
    void showBox(Vec2 topLeft, Vec2 size, std::string_view text, const BoxStyle& style);

    // --- for canvases ---
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

private:
    struct Press {
        int pointer;
        Ref<Object> target;
        Vec2 start, last;
        bool handedToView;  // moved from a button to the scroll view around it
    };
    struct Box {
        Vec2 min, max;
        std::string text;
        BoxStyle style;
    };

    void handle(const InputEvent& e);
    void pointerDown(int pointer, Vec2 position);
    void pointerMove(int pointer, Vec2 position);
    void pointerUp(int pointer, Vec2 position);
    // The window lost focus: every press ends without a click.
    void letGoOfEveryPress();
    void tap(const std::string& path);

    // Recomputes the element list; every use of it starts here, since objects may have gone since.
    void refresh() const;
    void walk(Object& o, int parent, const Canvas& canvas) const;
    int hitTest(Vec2 position) const;
    int elementOf(const Object& o) const;
    Press* pressOf(int pointer);
    // The scroll view a press on this element hands its drag to, or nullptr.
    Object* viewTakingOver(const Object& target) const;

    World& world_;
    mutable std::vector<Ref<Canvas>> canvases_;
    std::uint64_t canvasesEnabled_ = 0;
    mutable std::vector<Element> elements_;
    std::vector<Press> presses_;
    Ref<TextInput> selected_;
    std::vector<Box> boxes_;  // slots kept from frame to frame; the first boxCount_ are this frame's
    std::size_t boxCount_ = 0;
    std::uint64_t boxFrame_ = 0;
};

}  // namespace engine::ui
