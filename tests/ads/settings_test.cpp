// The text form of the ad settings, as a run reads it from ZENTHARO_ADS.
#include <cstdlib>

#include "tests/ads/ads_fixture.h"

using namespace adtest;

namespace {

// Checks the text form of the ad settings in both directions and its use through the environment
// variable. Expected values are built by changing a default AdSettings, so whole-struct comparison
// also proves that items left out of the text keep their defaults. Good texts are parsed,
// described and parsed again, while bad ones must be refused with the item quoted in the error.
AdSettings with(void (*change)(AdSettings&)) {
    AdSettings s;
    change(s);
    return s;
}

struct ParseCase {
    std::string text;
    AdSettings expected;
};

class SettingsParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SettingsParseTest, ReadsEachItem) {
    std::string error;
    auto parsed = parseAdSettings(GetParam().text, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(*parsed, GetParam().expected);
    // What the log shows reads back the same.
    auto again = parseAdSettings(describeAdSettings(*parsed), error);
    // Guards the description against losing an item or writing it in a form the parser refuses.
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(*again, *parsed);
}

// Spaces around items, names and values are dropped and a trailing semicolon is allowed, but
// commas and spaces inside a message stay, as only the semicolon ends an item.
INSTANTIATE_TEST_SUITE_P(
    Items, SettingsParseTest,
    ::testing::Values(ParseCase{"", AdSettings{}}, ParseCase{"order=closed-first", with([](AdSettings& s) {
                                                                 s.order = AdSettings::Order::ClosedFirst;
                                                             })},
                      ParseCase{" fill = after:2.5 ; reward=no ;", with([](AdSettings& s) {
                                    s.fill = AdSettings::Fill::AfterDelay;
                                    s.fillSeconds = 2.5;
                                    s.reward = false;
                                })},
                      ParseCase{"fill=never;video=4", with([](AdSettings& s) {
                                    s.fill = AdSettings::Fill::Never;
                                    s.videoSeconds = 4;
                                })},
                      ParseCase{"show-error=Timed out, try later;init-error=No network",
                                with([](AdSettings& s) {
                                    s.showError = "Timed out, try later";
                                    s.initError = "No network";
                                })}));

TEST(AdSettingsTest, RefusesABadItemByName) {
    // Each bad item follows a good one, so a single bad item must refuse the whole text, and the
    // error must name that item and not the first.
    for (std::string bad : {"order=sideways", "fill=after:-1", "fill=after:2s", "fill=sometimes", "video=0",
                            "video=inf", "reward", "reward=maybe", "colour=red", "show-error="}) {
        std::string error;
        EXPECT_FALSE(parseAdSettings("order=closed-first;" + bad, error)) << bad;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

TEST(AdSettingsTest, TheEnvironmentChoosesAndABadValueFallsBackToTheDefaults) {
    engine::log::setEcho(false);
    engine::log::Capture log;
    ::setenv("ZENTHARO_ADS", "order=closed-first;fill=never", 1);
    AdSettings chosen = adSettingsFromEnvironment();
    ::setenv("ZENTHARO_ADS", "order=closed", 1);
    AdSettings fallback = adSettingsFromEnvironment();
    ::unsetenv("ZENTHARO_ADS");

    EXPECT_EQ(chosen.order, AdSettings::Order::ClosedFirst);
    EXPECT_EQ(chosen.fill, AdSettings::Fill::Never);
    EXPECT_TRUE(log.contains("ads: settings order=closed-first;fill=never"));
    // The fallback is all defaults: nothing stays from the value read before.
    EXPECT_EQ(fallback, AdSettings{});
    EXPECT_TRUE(log.contains("ads: ZENTHARO_ADS ignored: bad item \"order=closed\""));
    // An unset variable gives the defaults too.
    EXPECT_EQ(adSettingsFromEnvironment(), AdSettings{});
}

}  // namespace
