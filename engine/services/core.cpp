#include "engine/services/core.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::services {

Core::Core(Post post, ServiceSettings settings) : post_(std::move(post)), backend_(std::move(settings)) {
    backend_.setWarningSink(
        [post = post_](const std::string& text) { post([text] { log::warning(text); }); });
}

Core::~Core() {
    stop();
}

void Core::runQuietly(std::function<void(Backend&)> op) {
    worker_.push([this, op = std::move(op)] {
        try {
            op(backend_);
        } catch (const std::exception& e) {
            std::string text = std::string("online services: ") + e.what();
            post_([text] { log::error(text); });
        }
    });
}

void Core::stop() {
    *alive_ = false;
    worker_.stop();
}

void Core::raiseSignedIn(MainState& main) {
    // A copy: a handler may add or remove handlers. One whose component is gone is dropped.
    std::vector<MainState::Handler> handlers = main.signedInHandlers;
    std::erase_if(main.signedInHandlers, [](const MainState::Handler& h) { return h.owned && !h.owner; });
    for (const auto& h : handlers) {
        bool registered = std::any_of(main.signedInHandlers.begin(), main.signedInHandlers.end(),
                                      [&](const MainState::Handler& r) { return r.id == h.id; });
        if (!registered || (h.owned && !h.owner)) continue;
        try {
            h.fn();
        } catch (const std::exception& e) {
            log::error(std::string("signed-in handler failed: ") + e.what());
        }
    }
}

}  // namespace engine::services
