/*
 * Translates one SDL event at a time into at most one game input event, with nullopt for whatever
 * the game does not use. It remembers whether the left button is down and which fingers are
 * touching, so moves and releases are passed on only for a press it has seen. Losing focus clears
 * that state and is reported as a single event.
 */
#include "engine/desktop/input_mapper.h"

#include <algorithm>

namespace engine::desktop {
namespace {

InputEvent pointerEvent(InputEvent::Kind kind, int pointer, Vec2 position) {
    InputEvent e;
    e.kind = kind;
    e.pointer = pointer;
    e.position = position;
    return e;
}

}  // namespace

int InputMapper::fingerPointer(SDL_FingerID finger) const {
    for (const auto& [id, pointer] : fingers_)
        if (id == finger) return pointer;
    return -1;
}

std::optional<InputEvent> InputMapper::map(const SDL_Event& e, const Letterbox& view, Vec2 windowSize) {
    using Kind = InputEvent::Kind;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // A second press or release in a row changes nothing and is dropped, including a
            // release that follows a loss of focus.
            if (down == mouseDown_) return std::nullopt;
            mouseDown_ = down;
            Vec2 at = view.toLogical({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            return pointerEvent(down ? Kind::PointerDown : Kind::PointerUp, 0, at);
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
            return pointerEvent(
                Kind::PointerMove, 0,
                view.toLogical({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // units before the letterbox is taken off.
            Vec2 at = view.toLogical({e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y});
            int pointer = fingerPointer(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                if (pointer < 0) {
                    // Takes the lowest free id: with 1 and 3 in use, a new finger gets 2. A
                    // repeated down event for a known finger keeps its id.
                    pointer = 1;
                    while (std::any_of(fingers_.begin(), fingers_.end(),
                                       [pointer](const auto& f) { return f.second == pointer; }))
                        ++pointer;
                    fingers_.push_back({e.tfinger.fingerId, pointer});
                }
                return pointerEvent(Kind::PointerDown, pointer, at);
            }
            if (pointer < 0) return std::nullopt;  // a finger that went down before the focus came back
            if (e.type == SDL_FINGERMOTION) return pointerEvent(Kind::PointerMove, pointer, at);
            // The id was looked up above, before the entry goes, so the release still carries it
            // and the next finger can reuse it.
            std::erase_if(fingers_, [&](const auto& f) { return f.first == e.tfinger.fingerId; });
            return pointerEvent(Kind::PointerUp, pointer, at);
        }
        case SDL_KEYDOWN:
            // A held key counts once.
            if (e.key.repeat) return std::nullopt;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                InputEvent k;
                k.kind = Kind::Key;
                k.key = Key::Back;
                return k;
            }
            return std::nullopt;
        case SDL_WINDOWEVENT:
            if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return std::nullopt;
            // The game lifts every pointer; what the mouse and fingers do next starts afresh.
            mouseDown_ = false;
            fingers_.clear();
            {
                InputEvent lost;
                lost.kind = Kind::FocusLost;
                return lost;
            }
        default:
            return std::nullopt;
    }
}

}  // namespace engine::desktop
