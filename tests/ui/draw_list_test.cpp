// What the window is given to draw: every active canvas back to front, children after parents, in screen
// pixels; and the immediate-mode box in the frames that ask for it only.
#include "tests/ui/ui_fixture.h"

#include <cmath>

#include "engine/ui/box.h"
#include "engine/ui/image.h"

namespace uitest {
namespace {

TEST_F(UiTest, TheListRunsBackToFrontByCanvasOrderWithChildrenAfterParents) {
    scene(R"({"name": "Front", "components": [{"component": "Canvas", "fields": {"order": 1}}], "children": [
            {"name": "Cursor", "components": [)" +
          at(0, 0, 100, 100) + R"(, {"component": "Image", "fields": {
                "sprite": "cursor", "fillAmount": 1.5}}]}]},
        {"name": "Back", "components": [{"component": "Canvas"}], "children": [
            {"name": "Panel", "components": [)" +
          at(100, 200, 600, 400) + R"(, {"component": "Image", "fields": {
                "sprite": "panel", "color": [0, 0, 1, 0.5], "fill": "radial", "fillAmount": 0.25, "fillFromEnd": true}}],
             "children": [
                {"name": "Title", "components": [{"component": "Label", "fields": {"text": "Hi <b>you</b>", "size": 40,
                    "align": "left", "verticalAlign": "top"}}]},
                {"name": "Gone", "active": false, "components": [{"component": "Image", "fields": {"sprite": "gone"}}]}]}]},
        {"name": "Off", "components": [{"component": "Canvas", "enabled": false}, {"component": "Image", "fields": {
            "sprite": "off"}}]})");
    get<ui::Image>("Front/Cursor").fillAmount = std::nanf("");
    auto items = draw();
    ASSERT_EQ(items.size(), 3u);

    EXPECT_EQ(items[0].kind, ui::DrawItem::Kind::Image);
    EXPECT_EQ(items[0].sprite, "panel");
    EXPECT_EQ(items[0].min, (Vec2{50, 100}));
    EXPECT_EQ(items[0].max, (Vec2{350, 300}));
    EXPECT_EQ(items[0].color, (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(items[0].fill, ui::DrawItem::Fill::Radial);
    EXPECT_FLOAT_EQ(items[0].fillAmount, 0.25f);
    EXPECT_TRUE(items[0].fillFromEnd);
    EXPECT_FALSE(items[0].clip);

    EXPECT_EQ(items[1].kind, ui::DrawItem::Kind::Text);
    EXPECT_EQ(items[1].text, "Hi <b>you</b>");  // plain text: markup is shown as it is
    EXPECT_EQ(items[1].min, items[0].min);      // a child without a Rect fills its parent
    EXPECT_FLOAT_EQ(items[1].fontSize, 20);
    EXPECT_EQ(items[1].horizontal, ui::DrawItem::Align::Start);
    EXPECT_EQ(items[1].vertical, ui::DrawItem::Align::End);

    EXPECT_EQ(items[2].sprite, "cursor");
    EXPECT_FLOAT_EQ(items[2].fillAmount, 0);  // not a number: drawn empty
    get<ui::Image>("Front/Cursor").fillAmount = 1.5f;
    EXPECT_FLOAT_EQ(draw()[2].fillAmount, 1);
}

// Asks for the boss box in its frame steps while `show` is set, as a boss's health box does.
class HealthBox : public Component {
public:
    bool show = true;
    void frameStep(float) override {
        if (show) ui::showBox({10, 10}, {135, 20}, "VITA40 / 50");
    }
};

TEST_F(UiTest, TheBoxIsDrawnOverTheCanvasesInTheFramesThatAskForIt) {
    scene(R"({"name": "Canvas", "components": [{"component": "Canvas"}, {"component": "Image"}]})");
    auto& box = h.make("Boss").addComponent<HealthBox>();
    h.frames(1);
    auto items = draw();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].kind, ui::DrawItem::Kind::Image);
    EXPECT_EQ(items[1].min, (Vec2{10, 930}));  // 10 pixels from the top-left corner
    EXPECT_EQ(items[1].max, (Vec2{145, 950}));
    EXPECT_EQ(items[2].text, "VITA40 / 50");
    EXPECT_EQ(draw().size(), 3u);  // drawing again in the same frame keeps it

    box.show = false;
    h.frames(1);
    EXPECT_EQ(draw().size(), 1u);
}

}  // namespace
}  // namespace uitest
