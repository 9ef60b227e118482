#pragma once
// The application as a whole: its data folder, asking it to quit, and the work a quit must wait for.

#include <filesystem>
#include <functional>

namespace engine::application {

// Where the player's data lives: --data-dir, else $XDG_DATA_HOME/zentharo, else ~/.local/share/zentharo.
// Made on first use.
const std::filesystem::path& dataFolder();
void setDataFolder(std::filesystem::path folder);

// The loop ends at the end of the frame that asked.
void quit();
bool quitRequested();
// For a new run (tests start many).
void resetQuit();

// The application went to the background (true) or came back (false): the window reports being minimised
// and restored. Main thread only; each listener hears every change once, in the order they were added.
void setPaused(bool paused);
bool paused();
int addPauseListener(std::function<void(bool paused)> listener);
void removePauseListener(int id);

// Work that must not be cut off by a quit (a save on its way). Any thread may begin and end it.
void beginPendingWork();
void endPendingWork();
int pendingWork();
// Blocks until no work is pending or the time is up; true if everything finished.
bool waitForPendingWork(double seconds);

}  // namespace engine::application
