// The log: every sink hears each line with its exact text, also when a sink writes a line of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

using namespace engine;

TEST(Log, ALineWrittenFromASinkLeavesTheLineBeingHandedOutWhole) {
    log::setEcho(false);
    int echo = log::addSink([](const log::Line& l) {
        if (l.text == "a ship was lost") log::warning("the mission restarts");
    });
    log::Capture capture;  // added after the echoing sink: it hears the line after that sink ran
    log::info("a ship was lost");
    log::info("x");
    log::removeSink(echo);
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"the mission restarts", "a ship was lost", "x"}));
    EXPECT_EQ(capture.lines()[0].level, log::Level::Warning);
    EXPECT_EQ(capture.lines()[1].level, log::Level::Info);
}
