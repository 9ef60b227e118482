#include "engine/core/application.h"

#include <atomic>

#include "engine/core/log.h"

namespace engine::application {
namespace {
std::atomic<bool> quitting{false};
}

void quit() {
    if (!quitting.exchange(true)) log::info("application: quit");
}

bool quitRequested() { return quitting.load(); }
void resetQuit() { quitting = false; }

}  // namespace engine::application
