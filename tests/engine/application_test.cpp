// The application's pause: listeners hear each change once, and one removed while they are told is not.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/application.h"

namespace {

namespace app = engine::application;

TEST(ApplicationPause, ListenersHearEachChangeOnceInOrder) {
    std::vector<std::string> heard;
    int second = 0;
    int first = app::addPauseListener([&](bool p) {
        heard.push_back(std::string("a") + (p ? "+" : "-"));
        app::removePauseListener(second);  // gone before its turn
    });
    second = app::addPauseListener([&](bool p) { heard.push_back(std::string("b") + (p ? "+" : "-")); });
    app::setPaused(true);
    app::setPaused(true);  // no change, nothing told
    EXPECT_TRUE(app::paused());
    app::setPaused(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"a+", "a-"}));
    app::removePauseListener(first);
    app::setPaused(true);
    app::setPaused(false);
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
