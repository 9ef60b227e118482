#pragma once
// Drives the game loop frame by frame for tests: a fresh world, the log captured, no sleeps.

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace test {

// The game's data with the labs' scenes and templates on top, as the labs run.
inline std::vector<std::filesystem::path> labContent() {
    std::filesystem::path data = ZENTHARO_CONTENT_DIR;
    return {data, data.parent_path() / "tests" / "content"};
}

class Harness {
public:
    // Content defaults to the game's data folder; in-memory scenes and templates can be added on top.
    explicit Harness(std::filesystem::path content = ZENTHARO_CONTENT_DIR);
    // Several content folders adding up, as --content given more than once.
    explicit Harness(std::vector<std::filesystem::path> content);
    ~Harness();

    engine::World& world() { return *world_; }
    engine::log::Capture& log() { return log_; }
    engine::Time& time() { return world_->time(); }

    void frames(int n = 1);
    // Runs the frames that make s seconds of loop time (60 a second).
    void seconds(double s) { frames(static_cast<int>(std::llround(s * 60.0))); }

    engine::Object& make(const std::string& name, engine::Object* parent = nullptr) {
        return world_->createObject(engine::Name(name), parent);
    }
    // Loads a scene and runs the frame in which it takes effect.
    bool loadScene(const std::string& name);
    // Adds the engine's parts (physics, rendering, UI, audio, services, ads) as a headless run has them, with
    // the player's data in a fresh temporary folder.
    void installEngine();

private:
    engine::log::Capture log_;
    std::unique_ptr<engine::World> world_;
    std::filesystem::path dataFolder_;
    bool engineInstalled_ = false;
};

}  // namespace test
