#pragma once
// What the UI components share: the element an object becomes under an active canvas (its rectangle on
// screen, recomputed by every refresh of the UI system), and the hooks the system calls while it lays out and
// draws, parents before children.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/draw_list.h"

namespace engine {
class Object;
}

namespace engine::ui {

// The screen of every canvas: logical pixels of the portrait view.
inline constexpr Vec2 kScreenSize{540, 960};

struct Element {
    Object* object = nullptr;
    Vec2 min, max;         // logical screen pixels, origin at the bottom-left
    bool clipped = false;  // inside a scroll view: drawn and hit only within clipMin..clipMax
    Vec2 clipMin, clipMax;
    float scale = 1;      // canvas units to pixels
    int scrollView = -1;  // index of the nearest scroll view at or above this element
    bool takesPointer = false;

    Vec2 center() const { return (min + max) * 0.5f; }
    // Inside the rectangle and, in a scroll view, inside its view.
    bool contains(Vec2 p) const {
        if (p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y) return false;
        return !clipped || (p.x >= clipMin.x && p.x <= clipMax.x && p.y >= clipMin.y && p.y <= clipMax.y);
    }
};

// Writes draw items over the ones already in the list, so their strings keep their memory from frame to
// frame; finish() trims the list to what was written.
class DrawWriter {
public:
    explicit DrawWriter(std::vector<DrawItem>& out) : out_(out) {}
    // A fresh item for this rectangle with every other field at its default; nullptr when the element's
    // clip hides it entirely.
    DrawItem* add(DrawItem::Kind kind, Vec2 min, Vec2 max, const Element* clipOf = nullptr);
    void finish() { out_.resize(count_); }
    std::size_t count() const { return count_; }

private:
    std::vector<DrawItem>& out_;
    std::size_t count_ = 0;
};

class Widget : public Component {
public:
    // Before this element's rectangle is computed: a layout fits its own height to its rows.
    virtual void beforeRect() {}
    // The rectangle is known: place what follows from it (a slider's handle, a layout's rows).
    virtual void arrange(const Element& /*self*/) {}
    virtual void draw(const Element& /*self*/, DrawWriter& /*out*/) const {}
    // An image that keeps pointers from reaching what lies under it.
    virtual bool blocksPointer() const { return false; }
    // False while the widget is switched to not interactable: it still takes presses, and ignores them.
    virtual bool acceptsInput() const { return true; }
    // A button or a toggle only clicks: inside a scroll view, dragging it scrolls the view instead.
    virtual bool onlyClicks() const { return false; }
};

}  // namespace engine::ui
