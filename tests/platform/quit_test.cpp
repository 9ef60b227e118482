// A quit gives pending saves a few seconds, and says so when it has to cut them off.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/install.h"
#include "engine/platform/preferences.h"
#include "engine/platform/quit.h"
#include "tests/platform/temp_folder.h"

using namespace engine;

namespace {

TEST(Quit, WaitsForPendingSavesToFinish) {
    log::setEcho(false);
    log::Capture log;
    application::beginPendingWork();
    std::thread saver([] { application::endPendingWork(); });
    EXPECT_TRUE(platform::waitForPendingSaves(30));
    saver.join();
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST(Quit, SavesStillPendingWhenTheTimeIsUpAreCutOffWithAWarning) {
    log::Capture log;
    application::beginPendingWork();
    application::beginPendingWork();
    EXPECT_FALSE(platform::waitForPendingSaves(0.01));
    application::endPendingWork();
    application::endPendingWork();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, log::Level::Warning);
    EXPECT_EQ(log.lines()[0].text, "quit: 2 pending saves cut off after 0.01 s");
}

TEST(Quit, TheEndOfARunSavesUnsavedPreferences) {
    test::TempFolder folder;
    application::setDataFolder(folder.path());
    platform::preferences().setString("LoginType", "VantorPlayerAccount");
    platform::shutdown();
    EXPECT_EQ(platform::Preferences(folder / "preferences.json").getString("LoginType"),
              "VantorPlayerAccount");
    application::setDataFolder({});
}

}  // namespace
