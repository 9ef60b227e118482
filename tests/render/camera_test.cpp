// The orthographic camera: size 5 on a 540 x 960 portrait screen, viewport, world and screen conversions.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "tests/render/render_fixture.h"

using namespace engine;
using namespace engine::render;

namespace {

// Compares each axis on its own with a small tolerance, since the conversions round. The text
// names the failing case, which matters where a loop calls this many times.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// The same point in three coordinate systems, so any conversion between two of them can be checked
// against a row.
struct Corner {
    const char* name;
    Vec2 viewport;
    Vec2 world;   // for a camera at (1, 2)
    Vec2 screen;  // logical pixels, origin bottom-left
};

// Half height 5, half width 5 * 540 / 960 = 2.8125.
const Corner kCorners[] = {
    {"bottom-left", {0, 0}, {1 - 2.8125f, 2 - 5}, {0, 0}},
    {"bottom-right", {1, 0}, {1 + 2.8125f, 2 - 5}, {540, 0}},
    {"top-left", {0, 1}, {1 - 2.8125f, 2 + 5}, {0, 960}},
    {"top-right", {1, 1}, {1 + 2.8125f, 2 + 5}, {540, 960}},
    {"centre", {0.5f, 0.5f}, {1, 2}, {270, 480}},
};

TEST(CameraView, ConvertsTheCornersBetweenViewportWorldAndScreen) {
    CameraView view;
    view.position = {1, 2};
    // Each direction is compared with the table and not with the result of its opposite. Two
    // conversions that are wrong in the same way would cancel out in a round trip and go
    // unnoticed.
    for (const Corner& c : kCorners) {
        expectNear(view.viewportToWorld(c.viewport), c.world, c.name);
        expectNear(view.worldToViewport(c.world), c.viewport, c.name);
        expectNear(view.worldToScreen(c.world), c.screen, c.name);
        expectNear(view.screenToWorld(c.screen), c.world, c.name);
    }
}

TEST(CameraView, ATurnedCameraTurnsTheViewAroundItsCentre) {
    CameraView view;
    view.rotation = 90;  // its up axis points to world -x
    // The top middle is 5 above the centre, (0, 5). Turned a quarter counter-clockwise it becomes
    // (-5, 0).
    expectNear(view.viewportToWorld({0.5f, 1}), {-5, 0}, "top middle");
    expectNear(view.worldToViewport({-5, 0}), {0.5f, 1}, "back");
}

TEST(CameraView, ItsBoxRunsFromTheCameraToTheFarPlane) {
    CameraView view;
    view.position = {0, 3};
    view.z = -10;
    Bounds b = view.bounds();
    // The box starts at the camera's own z and is 1000.3 deep. From z -10 it reaches 990.3, with
    // its centre at 490.15.
    EXPECT_FLOAT_EQ(b.center.z, -10 + (0.3f + 1000) / 2);
    EXPECT_FLOAT_EQ(b.extents.z, (0.3f + 1000) / 2);
    EXPECT_FLOAT_EQ(b.extents.x, 2.8125f);
    EXPECT_FLOAT_EQ(b.extents.y, 5);
    // The other box is centred at x 3.3125 and reaches 0.5 to the left, so its edge is at 2.8125,
    // exactly the camera's right edge. Moved 0.01 further it no longer meets it. Its z of 0 lies
    // inside the depth from -10 to 990.3 both times.
    EXPECT_TRUE(b.intersects({{2.8125f + 0.5f, 3, 0}, {0.5f, 0.5f, 0}}));  // touching counts
    EXPECT_FALSE(b.intersects({{2.8125f + 0.51f, 3, 0}, {0.5f, 0.5f, 0}}));
}

class MainCameraTest : public test::RenderTest {};

TEST_F(MainCameraTest, TheFirstEnabledCameraOfTheSceneIsMainAndWithoutOneTheDefaultViewServes) {
    // Without a camera main() gives null, so callers must check it. mainView() gives a usable view
    // either way: centred on the origin, with its top right corner at (2.8125, 5).
    EXPECT_EQ(Camera::main(h.world()), nullptr);
    expectNear(mainView(h.world()).viewportToWorld({1, 1}), {2.8125f, 5}, "default view");

    h.world().content().addScene("Two", R"({"objects": [
        {"name": "Near", "position": [0, 10, -10], "components": [{"component": "Camera",
            "fields": {"orthographicSize": 4}}]},
        {"name": "Far", "position": [0, -10, -10], "components": [{"component": "Camera"}]}]})");
    ASSERT_TRUE(h.loadScene("Two"));
    Camera* near = Camera::main(h.world());
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->object().name().str(), "Near");
    // Half height 4 gives half width 4 * 540 / 960 = 2.25. The top left corner seen from (0, 10)
    // is therefore (-2.25, 14).
    expectNear(mainView(h.world()).viewportToWorld({0, 1}), {-4 * 0.5625f, 14}, "size 4 at y 10");

    // Disabling the component is enough to hand over: the next call to main() finds the other
    // camera with no frame in between.
    near->setEnabled(false);
    ASSERT_NE(Camera::main(h.world()), nullptr);
    EXPECT_EQ(Camera::main(h.world())->object().name().str(), "Far");
    expectNear(mainView(h.world()).viewportToWorld({0.5f, 0.5f}), {0, -10}, "the other camera");
}

TEST_F(MainCameraTest, ACameraSizeOfZeroIsRefused) {
    h.world().content().addScene("Flat", R"({"objects": [
        {"name": "Eye", "components": [{"component": "Camera", "fields": {"orthographicSize": 0}}]}]})");
    // The size has to be above 0, so 0 itself is the nearest value that must fail. The message
    // calls the scene by a file path although its text was added from code.
    EXPECT_FALSE(h.world().loadScene("Flat"));
    EXPECT_TRUE(
        logged("scenes/Flat.json: object \"Eye\", component Camera: orthographicSize must be above 0"))
        << lastLine();
}

}  // namespace
