#pragma once
// The application as a whole: asking it to quit. The loop ends at the end of the frame that asked.

namespace engine::application {

void quit();
bool quitRequested();
// For a new run (tests start many).
void resetQuit();

}  // namespace engine::application
