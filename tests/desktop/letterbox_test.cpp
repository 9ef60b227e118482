// The 540 x 960 view inside windows of any shape: scaled to fit, centred, bars where the shapes differ.
#include <gtest/gtest.h>

#include "engine/desktop/letterbox.h"

using namespace engine;
using engine::desktop::Letterbox;

namespace {

struct WindowCase {
    const char* name;
    Vec2 window;
    float scale;
    Vec2 offset;
};

class LetterboxTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(LetterboxTest, TheViewFitsCentredAndItsCornersMapBothWays) {
    const WindowCase& c = GetParam();
    Letterbox box = Letterbox::fit(c.window);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_FLOAT_EQ(box.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(box.offset.y, c.offset.y);
    // The view's bottom-left corner is the window's lower bar edge; its top-right the upper one.
    Vec2 bottomLeft = box.toWindow({0, 0}), topRight = box.toWindow({540, 960});
    EXPECT_FLOAT_EQ(bottomLeft.x, c.offset.x);
    EXPECT_FLOAT_EQ(bottomLeft.y, c.window.y - c.offset.y);
    EXPECT_FLOAT_EQ(topRight.x, c.window.x - c.offset.x);
    EXPECT_FLOAT_EQ(topRight.y, c.offset.y);
    Vec2 back = box.toLogical(box.toWindow({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3f);
    EXPECT_NEAR(back.y, 456, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxTest,
                         ::testing::Values(WindowCase{"exact", {540, 960}, 1, {0, 0}},
                                           WindowCase{"double", {1080, 1920}, 2, {0, 0}},
                                           WindowCase{"wide", {1920, 1080}, 1.125f, {(1920 - 607.5f) / 2, 0}},
                                           WindowCase{"tall", {540, 1200}, 1, {0, 120}},
                                           WindowCase{"small", {270, 600}, 0.5f, {0, 60}}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(Letterbox, APointInTheBarsLiesOutsideTheView) {
    Letterbox box = Letterbox::fit({1000, 960});  // 230-pixel bars left and right
    Vec2 inBar = box.toLogical({100, 480});
    EXPECT_LT(inBar.x, 0);
    EXPECT_FLOAT_EQ(inBar.y, 480);
}

}  // namespace
