#pragma once
// The game in a window. It drives the same session as the headless runner, one step per frame at 60 frames
// a second of real time, and the render step draws into the window. Closing the window quits the game.
//
// With ZENTHARO_SCREENSHOT=FILE.png and a frame limit (--frames or --seconds), the last frame is also saved
// to that file (scripts/screenshot takes one under Xvfb).

#include "engine/runner/session.h"

namespace engine::desktop {

// Returns the process exit code; without a display it says so, naming --headless, and returns 1. Unpaced, the
// frames run as fast as they can (tests).
int runDesktop(const RunOptions& options, const GameSetup& setup, bool paced = true);

}  // namespace engine::desktop
