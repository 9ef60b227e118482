// Where elements go: rectangles from anchors, rows stacked by a vertical layout, and a scroll view's content
// sliding behind its view.
#include "tests/ui/ui_fixture.h"

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/vertical_layout.h"

namespace uitest {
namespace {

struct Placement {
    const char* name;
    ui::Anchors anchors;
    Vec2 pivot, position, size;
    Vec2 min, max;  // pixels inside the 540 x 960 screen, at half a pixel per canvas unit
};

TEST(RectPlacement, AnchorsPivotPositionAndSizeGiveTheScreenRectangle) {
    for (const Placement& p : {
             Placement{"FillsTheParent", {}, {0.5f, 0.5f}, {}, {}, {0, 0}, {540, 960}},
             Placement{"Centred",
                       {{0.5f, 0.5f}, {0.5f, 0.5f}},
                       {0.5f, 0.5f},
                       {},
                       {200, 100},
                       {220, 455},
                       {320, 505}},
             Placement{
                 "TopRightCorner", {{1, 1}, {1, 1}}, {1, 1}, {-20, -40}, {100, 100}, {480, 890}, {530, 940}},
             Placement{
                 "TopBarWithMargins", {{0, 1}, {1, 1}}, {0.5f, 1}, {}, {-40, 100}, {10, 910}, {530, 960}},
             Placement{"NegativeSizeIsEmpty",
                       {{0.5f, 0.5f}, {0.5f, 0.5f}},
                       {0.5f, 0.5f},
                       {},
                       {-100, 50},
                       {270, 467.5f},
                       {270, 492.5f}},
         }) {
        SCOPED_TRACE(p.name);
        test::Harness h;
        ui::Rect& r = h.make("E").addComponent<ui::Rect>();
        r.anchors = p.anchors;
        r.pivot = p.pivot;
        r.position = p.position;
        r.size = p.size;
        Vec2 min, max;
        r.place({0, 0}, {540, 960}, 0.5f, min, max);
        EXPECT_EQ(min, p.min);
        EXPECT_EQ(max, p.max);
    }
}

TEST_F(UiTest, AVerticalLayoutStacksItsActiveRowsAndFitsItsHeightAtOnce) {
    scene(R"({"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
        {"name": "List", "components": [{"component": "Rect", "fields": {"anchors": {"min": [0, 1], "max": [1, 1]},
            "pivot": [0.5, 1]}}, {"component": "VerticalLayout", "fields": {"spacing": 10, "paddingTop": 20,
            "paddingBottom": 30, "paddingLeft": 40, "fitHeight": true}}]}]})");
    Object* list = h.world().find("Canvas/List");
    // Rows made in code in this frame: their places are readable at once, without waiting for a frame.
    std::vector<ui::Rect*> rows;
    for (float height : {100.0f, 200.0f, 50.0f, 100.0f}) {
        Object& row = h.make("Row", list);
        rows.push_back(&row.addComponent<ui::Rect>());
        rows.back()->size = {0, height};
    }
    rows[2]->object().setActive(false);
    get<ui::VerticalLayout>("Canvas/List").updateNow();

    EXPECT_EQ(rows[0]->position, (Vec2{20, -20}));
    EXPECT_EQ(rows[1]->position, (Vec2{20, -130}));
    EXPECT_EQ(rows[3]->position, (Vec2{20, -340}));
    EXPECT_FLOAT_EQ(get<ui::Rect>("Canvas/List").size.y, 20 + 100 + 10 + 200 + 10 + 100 + 30);
    // On screen: the list hangs from the top; rows are as wide as it less the left padding.
    EXPECT_EQ(rows[1]->screenMax(), (Vec2{540, 960 - 65}));
    EXPECT_EQ(rows[1]->screenMin(), (Vec2{20, 960 - 165}));
}

// A view 400 pixels tall over ten rows of 100 pixels: the content can slide 600 pixels.
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        scene(R"({"name": "Manager", "components": [{"component": "Receiver"}]},
            {"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
                {"name": "View", "components": [)" +
              at(0, 0, 1080, 800) + R"(, {"component": "ScrollView",
                    "fields": {"content": {"object": "Canvas/View/Content"}}}],
                 "children": [{"name": "Content", "components": [{"component": "Rect", "fields": {
                    "anchors": {"min": [0, 1], "max": [1, 1]}, "pivot": [0.5, 1]}},
                    {"component": "VerticalLayout", "fields": {"fitHeight": true}}]}]}]})");
        Object* content = h.world().find("Canvas/View/Content");
        for (int i = 0; i < 10; ++i) {
            Object& row = h.make("Row" + std::to_string(i), content);
            row.addComponent<ui::Rect>().size = {0, 200};
            row.addComponent<ui::Image>().sprite = "row" + std::to_string(i);
            row.addComponent<ui::Button>().clickCalls.push_back(
                {Ref<Object>(h.world().find("Manager")), "", "Count", Value(i)});
        }
        view = &get<ui::ScrollView>("Canvas/View");
    }
    float rowTop(int i) {
        return h.world().find("Canvas/View/Content")->child(i)->getComponent<ui::Rect>()->screenMax().y;
    }
    ui::ScrollView* view = nullptr;
};

TEST_F(ScrollTest, ThePositionSlidesTheContentFromTopToBottom) {
    ui().updateLayout();
    EXPECT_FLOAT_EQ(rowTop(0), 400);  // 1: the content's top at the view's top
    view->setVerticalPosition(0);
    ui().updateLayout();
    EXPECT_FLOAT_EQ(rowTop(9), 100);  // 0: the last row sits at the bottom of the view
    view->setVerticalPosition(1.5f);
    EXPECT_FLOAT_EQ(view->verticalPosition(), 1);
    view->setVerticalPosition(std::nanf(""));
    EXPECT_FLOAT_EQ(view->verticalPosition(), 1);
}

TEST_F(ScrollTest, WhatLiesOutsideTheViewIsNeitherDrawnNorPressed) {
    view->setVerticalPosition(0.5f);  // the content's top 300 pixels above the view: row 0 at 600..700
    auto items = draw();
    auto drawn = [&](const std::string& sprite) {
        for (const auto& d : items)
            if (d.sprite == sprite) return true;
        return false;
    };
    EXPECT_FALSE(drawn("row0"));
    EXPECT_TRUE(drawn("row3"));
    EXPECT_FALSE(drawn("row8"));
    for (const auto& d : items) {
        EXPECT_TRUE(d.clip);
        EXPECT_EQ(d.clipMax, (Vec2{540, 400}));
    }
    click({100, 650});  // where row 0 is, hidden above the view
    click({100, 350});  // row 3: 300..400
    EXPECT_EQ(get<Receiver>("Manager").calls, std::vector<std::string>{"Count 3"});
}

TEST_F(ScrollTest, DraggingAButtonInTheViewScrollsInsteadOfClicking) {
    view->setVerticalPosition(0.5f);
    down({100, 250});
    move({100, 255});  // within the drag distance (10 pixels): still the button's press
    move({100, 265});  // the view takes the press over from here
    move({100, 565});  // the finger moves up 300 pixels: half the travel, towards the bottom
    up({100, 565});
    h.frames(1);
    EXPECT_FLOAT_EQ(view->verticalPosition(), 0);
    EXPECT_TRUE(get<Receiver>("Manager").calls.empty());

    // A press that stays put is still a click.
    down({100, 250});
    move({100, 255});
    up({100, 255});
    h.frames(1);
    EXPECT_EQ(get<Receiver>("Manager").calls.size(), 1u);
}

}  // namespace
}  // namespace uitest
