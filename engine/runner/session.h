#pragma once
// One run of the game: the world, the input script, the trace and the frame limit. The headless runner and
// the desktop window drive the same session, one frame per step.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/runner/input_script.h"
#include "engine/runner/options.h"
#include "engine/runner/trace.h"

namespace engine {

struct GameSetup {
    std::string firstScene = "Open";
    // Registers classes and adds the engine's systems; called once the world exists.
    std::function<void(World&, const RunOptions&)> install;
    // Called after install, before the first scene loads (signing in, say).
    std::function<void(World&, const RunOptions&)> beforeFirstScene;
    // Called when the session ends, before the world goes.
    std::function<void(World&)> shutdown;
};

// Where the design data is when --content is not given.
std::filesystem::path defaultContentDir();

class Session {
public:
    // Throws std::runtime_error for a bad input script, trace file or first scene.
    Session(const RunOptions& options, const GameSetup& setup);
    ~Session();

    World& world() { return *world_; }
    // Runs one frame; false once the frame limit is reached or the game quit. Throws std::runtime_error when
    // the trace can no longer be written.
    bool step();
    // Ends the run: the game's shutdown (saves still on their way get their few seconds), then the world.
    // Throws std::runtime_error when the trace could not be written to the end. The destructor does it too.
    void finish();
    // The UI dump: every active text label as path and text.
    std::string dumpUi() const;

private:
    RunOptions options_;
    GameSetup setup_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Trace> trace_;
    std::vector<ScriptedEvent> script_;
    std::size_t nextEvent_ = 0;
    std::uint64_t frameLimit_ = 0;  // 0: no limit
};

// Runs a whole headless session; returns the process exit code.
int runHeadless(const RunOptions& options, const GameSetup& setup);

}  // namespace engine
