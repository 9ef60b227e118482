#pragma once
// Pointer events as UI elements receive them. A component on an element that implements PointerListener gets
// the presses that land on that element: the down, every drag of the same pointer, and its up, which comes to
// the element that got the down even when the pointer has slid off it.

#include "engine/core/math.h"

namespace engine::ui {

// A tap from the headless input script arrives as a down and an up of this pointer.
inline constexpr int kTapPointer = -1;

struct PointerEvent {
    int pointer = 0;     // the mouse is 0; each finger has its own id
    Vec2 position;       // logical screen pixels of the 540 x 960 view, origin at the bottom-left
    Vec2 delta;          // drag: the move since this pointer's last event
    Vec2 pressPosition;  // where the down was
    bool over = false;   // up: the pointer is still over the element that got the down (a click)
};

class PointerListener {
public:
    virtual ~PointerListener() = default;
    virtual void pointerDown(const PointerEvent& /*e*/) {}
    virtual void pointerDrag(const PointerEvent& /*e*/) {}
    virtual void pointerUp(const PointerEvent& /*e*/) {}
};

}  // namespace engine::ui
