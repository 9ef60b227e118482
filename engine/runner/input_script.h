#pragma once
// A script of timed input for headless runs, as JSON: a list of events, each at "t" seconds of loop time
// (or at "frame" N):
//   {"t": 1.0, "tap": "Canvas/StartMenu/ButtonGo"}            a tap on a UI element by object path
//   {"t": 2.0, "down": [270, 200], "pointer": 0}               pointer down at a screen position (pixels,
//   {"t": 2.1, "move": [280, 300]}                               540 x 960, origin bottom-left)
//   {"t": 3.0, "up": [280, 300]}                               ("up" may leave the position out)
//   {"t": 4.0, "key": "back"}                                  the back key
//   {"t": 4.5, "type": "Pilot7"}                               typed into the selected text input
//   {"t": 4.6, "key": "enter"}                                 enter: ends that input's edit
//   {"t": 5.0, "focusLost": true}                              the window lost focus

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/input.h"

namespace engine {

// The frame of an event whose time lies past any run (a huge "t"): it never fires.
inline constexpr std::uint64_t kNeverFrame = std::uint64_t{1} << 62;

struct ScriptedEvent {
    std::uint64_t frame;
    InputEvent event;
};

// Events in frame order. Throws std::runtime_error with the event's index on a malformed script.
std::vector<ScriptedEvent> parseInputScript(const std::string& json);

}  // namespace engine
