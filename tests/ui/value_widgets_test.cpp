// Sliders and toggles: their changed events fire on real changes only, from the pointer or from code.
#include "tests/ui/ui_fixture.h"

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace uitest {
namespace {

// The track spans x 50..450 pixels.
const std::string kSliderScene = R"({"name": "Manager", "components": [{"component": "Receiver"}]},
    {"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
        {"name": "Volume", "components": [)" +
                                 at(100, 100, 800, 100) + R"(, {"component": "Slider", "fields": {
            "value": 0.6, "fill": {"object": "Canvas/Volume/Fill"}, "handle": {"object": "Canvas/Volume/Handle"},
            "changed": [{"object": "Manager", "method": "Scale"}]}}],
         "children": [
            {"name": "Fill", "components": [{"component": "Image"}]},
            {"name": "Handle", "components": [{"component": "Rect", "fields": {"size": [20, 0]}}]}]}]})";

// Changes are watched on two routes: heard collects what a listener added in code receives, while
// the Receiver on Manager records the calls wired up in the scene data.
class SliderTest : public UiTest {
protected:
    void SetUp() override {
        scene(kSliderScene);
        slider = &get<ui::Slider>("Canvas/Volume");
        // Added after the scene has loaded and run its first frame, so heard holds only what the
        // test itself causes.
        slider->changed.listen(get<Receiver>("Manager"), [this](float v) { heard.push_back(v); });
    }
    ui::Slider* slider = nullptr;
    std::vector<float> heard;
};

// The slider starts at 0.6. Of all the calls below, only 0.3 and the clamped 1.7 change the value
// with an event, hence two entries on both routes.
TEST_F(SliderTest, SetFromCodeItFiresOnceAndNotAgainForTheSameValue) {
    slider->setValue(0.3f);
    slider->setValue(0.3f);
    slider->setValue(1.7f);  // clamped to 1
    slider->setValue(2.0f);  // 1 again: no change
    // NaN must be ignored: the value stays 1 and no event fires.
    slider->setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // The quiet setter stores 0.2 without an event, so the setValue that follows finds nothing to
    // change and is silent as well.
    slider->setValueQuietly(0.2f);
    slider->setValue(0.2f);
    EXPECT_EQ(heard, (std::vector<float>{0.3f, 1.0f}));
    EXPECT_EQ(get<Receiver>("Manager").calls, (std::vector<std::string>{"Scale 0.300000", "Scale 1.000000"}));
}

TEST_F(SliderTest, ThePointerSetsTheValueAlongTheTrackAndTheFillAndHandleFollow) {
    // The track is 400 pixels wide from x 50, so x 150 gives (150 - 50) / 400 = 0.25. All five
    // events are queued for one frame, yet each change is reported in order, not just the last.
    down({150, 75});
    move({450, 75});
    move({600, 75});  // past the end: still 1
    move({50, 75});
    up({50, 75});
    h.frames(1);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f, 0.0f}));

    slider->setValue(0.5f);
    // Brings the layout up to date without running a frame, so the handle's screen rectangle can
    // be read at once.
    ui().updateLayout();
    EXPECT_FLOAT_EQ(get<ui::Image>("Canvas/Volume/Fill").fillAmount, 0.5f);
    const auto& handle = get<ui::Rect>("Canvas/Volume/Handle");
    // Half of the 400 pixel track from x 50 is 250, and the handle's 20 canvas units make 10
    // pixels.
    EXPECT_FLOAT_EQ((handle.screenMin().x + handle.screenMax().x) / 2, 250.0f);
    EXPECT_FLOAT_EQ(handle.screenMax().x - handle.screenMin().x, 10.0f);

    // A press at x 150 would otherwise set 0.25.
    slider->interactable = false;
    click({150, 75});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(UiTest, AToggleFlipsOnAClickAndReportsRealChangesOnly) {
    scene(R"({"name": "Manager", "components": [{"component": "Receiver"}]},
        {"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
            {"name": "Music", "components": [)" +
          at(0, 0, 200, 200) + R"(, {"component": "Toggle", "fields": {
                "checkmark": {"object": "Canvas/Music/Mark"}, "changed": [{"object": "Manager", "method": "Flag"}]}}],
             "children": [{"name": "Mark", "components": [{"component": "Image"}]}]}]})");
    auto& toggle = get<ui::Toggle>("Canvas/Music");
    // The pointer is kept because the mark is checked both while active and while inactive.
    Object* mark = h.world().find("Canvas/Music")->child(0);
    EXPECT_FALSE(mark->activeSelf());
    click({50, 50});
    EXPECT_TRUE(toggle.on());
    EXPECT_TRUE(mark->activeSelf());
    // Already on after the click, so no event. The quiet call then hides the mark without one,
    // which is why the calls below hold two "Flag on" and no "Flag off".
    toggle.setOn(true);
    toggle.setOnQuietly(false);
    EXPECT_FALSE(mark->activeSelf());
    click({50, 50});
    EXPECT_EQ(get<Receiver>("Manager").calls, (std::vector<std::string>{"Flag on", "Flag on"}));
}

}  // namespace
}  // namespace uitest
