// The end of a run saves what the preferences still hold unsaved.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/platform/install.h"
#include "engine/platform/preferences.h"
#include "tests/platform/temp_folder.h"

using namespace engine;

namespace {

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
