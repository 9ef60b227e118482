#pragma once
// The application as a whole: its data folder, asking it to quit, and the work a quit must wait for.

#include <filesystem>
#include <functional>
#include <string>

namespace engine::application {

// Where the player's data lives: --data-dir, else $XDG_DATA_HOME/zentharo, else ~/.local/share/zentharo.
// Made on first use, its owner's only (see makePrivateFolder).
const std::filesystem::path& dataFolder();
void setDataFolder(std::filesystem::path folder);
// Makes the folder, and its parents, when it is missing. The folder itself is made mode 0700 whatever the
// umask: it holds the player's session and progress. An existing folder is left as it is. False, with the
// reason in *why, when it cannot be made.
bool makePrivateFolder(const std::filesystem::path& folder, std::string* why = nullptr);

// The loop ends at the end of the frame that asked. A non-zero status says the run failed: the process exits
// with it, and a later quit without one does not clear it.
void quit(int exitStatus = 0);
bool quitRequested();
int exitStatus();
// For a new run (tests start many).
void resetQuit();

// The application went to the background (true) or came back (false): the window reports being minimised
// and restored. Main thread only; each listener hears every change once, in the order they were added.
void setPaused(bool paused);
bool paused();
int addPauseListener(std::function<void(bool paused)> listener);
void removePauseListener(int id);

// How long a quit waits for saves still on their way: long enough for a slow disk, short enough that a quit
// never feels stuck.
inline constexpr double kQuitWaitSeconds = 3.0;

// Work a quit should wait for (a save on its way, until its result is back on the main loop). Any thread may
// begin and end it.
void beginPendingWork();
void endPendingWork();
int pendingWork();

}  // namespace engine::application
