/*
 * Drains the events queued since the last frame in the order they arrived. The UI handler hears of
 * an event first, and pointer events then update the list of pointers that are down. A focus loss
 * is handled even while input is captured, and the back key sets a flag for this frame instead of
 * reaching the UI.
 */
#include "engine/core/input.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

const Input::Pointer* Input::pointer(int id) const {
    // The result points into pointers_, so it is good only until the next dispatch changes the
    // list.
    for (const auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void Input::lift(int id) {
    std::erase_if(pointers_, [id](const Pointer& p) { return p.id == id; });
}

void Input::dispatch() {
    backWentDown_ = false;
    std::vector<InputEvent> events;
    // An event queued by a handler lands in the emptied queue and waits for the next dispatch.
    events.swap(queued_);
    for (InputEvent& e : events) {
        if (e.kind == InputEvent::Kind::FocusLost) {
            // Losing focus lifts every pointer, so nothing stays pressed while the window is away. The UI
            // lets its presses go without a click: a finger resting on a button must not press it.
            if (uiHandler) uiHandler(e);
            pointers_.clear();
            continue;
        }
        if (captured) continue;
        if (e.kind == InputEvent::Kind::Key) {
            if (e.key == Key::Back)
                backWentDown_ = true;
            else if (uiHandler)
                uiHandler(e);
            continue;
        }
        if (e.kind == InputEvent::Kind::Text) {
            if (uiHandler) uiHandler(e);
            continue;
        }
        if (e.kind == InputEvent::Kind::Tap) {
            if (uiHandler)
                uiHandler(e);
            else
                log::warning("input: no UI to tap \"" + log::printable(e.path) + "\"");
            continue;
        }
        if (uiHandler) uiHandler(e);
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                // A repeated press of an id replaces its old entry, so touchCount() does not count
                // it twice.
                lift(e.pointer);
                pointers_.push_back({e.pointer, e.position});
                break;
            case InputEvent::Kind::PointerMove:
                for (auto& p : pointers_)
                    if (p.id == e.pointer) p.position = e.position;
                break;
            case InputEvent::Kind::PointerUp:
                lift(e.pointer);
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
