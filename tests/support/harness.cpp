/*
 * Builds a fresh world for a test and takes it down again, with the engine's parts added only when
 * installEngine is called. That call leaves behind the folder path and the flag which the
 * destructor reads to know what to undo.
 */
#include "tests/support/harness.h"

#include <unistd.h>
#include <atomic>

#include "engine/core/application.h"
#include "engine/install.h"

namespace test {

Harness::Harness(std::filesystem::path content)
    : Harness(std::vector<std::filesystem::path>{std::move(content)}) {}

Harness::Harness(std::vector<std::filesystem::path> content) {
    engine::log::setEcho(false);
    engine::application::resetQuit();
    world_ = std::make_unique<engine::World>(std::move(content));
}

Harness::~Harness() {
    // Shutdown works on the live world, so it comes before the reset; the folder is removed last.
    if (engineInstalled_) engine::shutdownEngine(*world_);
    world_.reset();
    if (!dataFolder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dataFolder_, ec);
    }
}

void Harness::installEngine() {
    // Process id plus counter keeps folder names apart, between runs side by side and within one.
    static std::atomic<int> serial{0};
    dataFolder_ = std::filesystem::temp_directory_path() /
                  ("zentharo-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(dataFolder_);
    engine::application::setDataFolder(dataFolder_);
    engine::RunOptions options;
    options.headless = true;
    engine::installEngine(*world_, options);
    engineInstalled_ = true;
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i)
        world_->runFrame();
}

bool Harness::loadScene(const std::string& name) {
    if (!world_->loadScene(name)) return false;
    world_->runFrame();
    return world_->sceneName() == name;
}

}  // namespace test
