#pragma once
// Turns the window's events into the game's input: the left mouse button is pointer 0 (drags only while it is
// held), each finger gets a pointer id of its own from 1 up while it touches, Escape and the platform's back
// key are the back key, and losing the window's focus lifts every pointer. Positions are logical pixels of
// the view, origin bottom-left, with the letterbox taken off. SDL's copies of touches as mouse events (and of
// the mouse as touches) are dropped, so nothing arrives twice.

#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/core/input.h"
#include "engine/desktop/letterbox.h"

namespace engine::desktop {

class InputMapper {
public:
    // `view` maps window points (the units of mouse events); windowSize is in the same units.
    std::optional<InputEvent> map(const SDL_Event& e, const Letterbox& view, Vec2 windowSize);

private:
    int fingerPointer(SDL_FingerID finger) const;
    bool mouseDown_ = false;
    std::vector<std::pair<SDL_FingerID, int>> fingers_;  // finger -> pointer id
};

}  // namespace engine::desktop
