#pragma once
// Pointer and key input. Events are queued (by the desktop window or the headless input script) and
// dispatched at the start of a frame: first to the UI, then into the touch state, which counts every pointer
// down. Screen positions are logical pixels of the 540 x 960 view, origin at the bottom-left.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Enter ends the edit of the selected text input.
enum class Key { Back, Enter };

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Key, Tap, FocusLost, Text };
    Kind kind = Kind::PointerDown;
    int pointer = 0;  // the mouse is 0; each finger has its own id
    Vec2 position;    // pointer events
    Key key = Key::Back;
    std::string path;  // Tap: the UI element's object path
    std::string text;  // Text: typed into the selected text input (UTF-8)
};

class Input {
public:
    struct Pointer {
        int id;
        Vec2 position;
    };

    void queue(InputEvent e) { queued_.push_back(std::move(e)); }

    // Step 1.
    void dispatch();

    int touchCount() const { return static_cast<int>(pointers_.size()); }
    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* pointer(int id) const;
    bool backWentDown() const { return backWentDown_; }

    // The UI sees pointer events and taps before the touch state does.
    std::function<void(const InputEvent&)> uiHandler;
    // Something covers the whole screen (a full-screen ad): pointer events, taps and keys go nowhere. Whoever
    // sets it queues a focus loss first, so that nothing stays pressed under the cover.
    bool captured = false;

private:
    void lift(int id);
    std::vector<InputEvent> queued_;
    std::vector<Pointer> pointers_;
    bool backWentDown_ = false;
};

}  // namespace engine
