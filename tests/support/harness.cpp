#include "tests/support/harness.h"

namespace test {

Harness::Harness(std::filesystem::path content) {
    engine::log::setEcho(false);
    engine::application::resetQuit();
    world_ = std::make_unique<engine::World>(std::move(content));
}

Harness::~Harness() { world_.reset(); }

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) world_->runFrame();
}

bool Harness::loadScene(const std::string& name) {
    if (!world_->loadScene(name)) return false;
    world_->runFrame();
    return world_->sceneName() == name;
}

}  // namespace test
