// Which element a pointer event goes to: the topmost one that takes pointers gets the down, and that element
// keeps the pointer's drags and its up wherever the pointer goes.
#include "tests/ui/ui_fixture.h"

namespace uitest {
namespace {

// Each pad records its own events, so the two lists show that finger 1 stays with Left and finger
// 2 with Right, even while both are pressed and have swapped places.
TEST_F(UiTest, TheUpGoesToTheElementThatGotTheDownAfterSlidingOffIt) {
    // Two pads side by side; two fingers each press one and slide onto the other before lifting.
    scene(R"({"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
        {"name": "Left", "components": [)" +
          at(0, 0, 400, 400) + R"(, {"component": "Pad"}]},
        {"name": "Right", "components": [)" +
          at(600, 0, 400, 400) + R"(, {"component": "Pad"}]}]})");
    // Pointer positions are in pixels, half the canvas units given to at(). Left spans x 0 to 200
    // and Right 300 to 500, so x 100 and x 400 fall inside one pad each.
    const Vec2 left{100, 100}, right{400, 100};
    down(left, 1);
    down(right, 2);
    h.frames(1);
    EXPECT_EQ(h.world().input().touchCount(), 2);  // the touch state counts fingers over elements too
    move(right, 1);
    move(left, 2);
    h.frames(1);
    up(right, 1);
    up(left, 2);
    h.frames(1);
    up(right, 1);  // a second up of a lifted finger reaches nobody
    h.frames(1);
    // The "off" comes from the event's over flag: finger 1 lifts at x 400, outside Left. Right
    // lists nothing of finger 1, although that finger was dragged and lifted on top of it.
    EXPECT_EQ(get<Pad>("Canvas/Left").events, (std::vector<std::string>{"down 1", "drag 1", "up 1 off"}));
    EXPECT_EQ(get<Pad>("Canvas/Right").events, (std::vector<std::string>{"down 2", "drag 2", "up 2 off"}));
}

TEST_F(UiTest, LosingFocusLiftsAPressedPointer) {
    scene(R"({"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
        {"name": "Pad", "components": [)" +
          at(0, 0, 400, 400) + R"(, {"component": "Pad"}]}]})");
    down({100, 100}, 4);
    h.frames(1);
    // No PointerUp is ever queued here, so the second event the pad records can only come from the
    // loss of focus.
    h.world().input().queue({InputEvent::Kind::FocusLost});
    h.frames(1);
    // This has to be an ASSERT, because the next line indexes events[1] and must not run on a
    // shorter list.
    ASSERT_EQ(get<Pad>("Canvas/Pad").events.size(), 2u);
    // Only the start of the string is compared, which leaves open whether the lift counts as
    // "over" or "off".
    EXPECT_EQ(get<Pad>("Canvas/Pad").events[1].rfind("up 4", 0), 0u);
}

// A press and lift on this button would normally call Ping on Manager. Here the lift comes from
// losing focus, so the receiver must stay empty, and the touch count must return to 0 although no
// up was sent.
TEST_F(UiTest, LosingFocusOverAPressedButtonDoesNotClickIt) {
    scene(R"({"name": "Manager", "components": [{"component": "Receiver"}]},
        {"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
            {"name": "Button", "components": [)" +
          at(0, 0, 400, 400) + R"(, {"component": "Button", "fields": {
                "click": [{"object": "Manager", "method": "Ping"}]}}]}]})");
    down({100, 100}, 0);
    h.frames(1);
    h.world().input().queue({InputEvent::Kind::FocusLost});
    h.frames(1);
    EXPECT_TRUE(get<Receiver>("Manager").calls.empty());
    EXPECT_EQ(h.world().input().touchCount(), 0);
}

// One case for Topmost. The objects text is JSON spliced in as a later sibling of the button, with
// @RECT standing for the shared square; an empty string adds nothing.
struct Overlay {
    const char* name;
    const char* objects;  // drawn after the button, over the same place unless said
    // Counts the Ping calls on Manager. The locked button of the last case is wired to the same
    // Ping, so its 0 means that neither button clicked.
    int buttonClicks;
    // Compared only when an object at Canvas/Over is found and has a Pad; in the other cases it is
    // not looked at.
    std::vector<std::string> padEvents;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Overlay& p, std::ostream* os) {
    *os << p.name;
}

class Topmost : public UiTest, public ::testing::WithParamInterface<Overlay> {};

TEST_P(Topmost, ThePressGoesToTheTopmostElementThatTakesPointers) {
    // The text stops inside the canvas's children array, so that an overlay can be appended before
    // the closing brackets are added below.
    std::string objects = R"({"name": "Manager", "components": [{"component": "Receiver"}]},
        {"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
            {"name": "Button", "components": [@RECT, {"component": "Button", "fields": {
                "click": [{"object": "Manager", "method": "Ping"}]}}],
             "children": [{"name": "Icon", "components": [@RECT, {"component": "Image"}]}]})";
    // The comma is added only together with an overlay, since a trailing comma would make the
    // array invalid JSON.
    if (*GetParam().objects) objects += std::string(", ") + GetParam().objects;
    objects += "]}";
    // Everything covers the same square.
    for (std::size_t p; (p = objects.find("@RECT")) != std::string::npos;)
        objects.replace(p, 5, at(0, 0, 400, 400));
    scene(objects);
    // The square covers 200 x 200 pixels, so this point is inside the button, its icon and
    // whatever lies over them.
    click({100, 100});
    EXPECT_EQ(static_cast<int>(get<Receiver>("Manager").calls.size()), GetParam().buttonClicks);
    Object* over = h.world().find("Canvas/Over");
    if (auto* pad = over ? over->getComponent<Pad>() : nullptr) {
        EXPECT_EQ(pad->events, GetParam().padEvents);
    }
}

// The lambda at the end makes each case's name part of the test name, so names must be unique and
// hold only letters, digits or underscores. The cases separate drawing on top from taking the
// press: a plain Image lets it through to the button, one with blocksPointer stops it, and a
// button that is not interactable still keeps it from the one below.
INSTANTIATE_TEST_SUITE_P(
    Ui, Topmost,
    ::testing::Values(
        // The button's own icon lies over it and takes nothing: the click reaches the button.
        Overlay{"OnlyItsIcon", "", 1, {}},
        Overlay{"APadAbove",
                R"({"name": "Over", "components": [@RECT, {"component": "Pad"}]})",
                0,
                {"down 0", "up 0 over"}},
        Overlay{
            "ABlockingPanelAbove",
            R"({"name": "Over", "components": [@RECT, {"component": "Image", "fields": {"blocksPointer": true}}]})",
            0,
            {}},
        Overlay{
            "ADecorationAbove", R"({"name": "Over", "components": [@RECT, {"component": "Image"}]})", 1, {}},
        Overlay{"ASwitchedOffPadAbove",
                R"({"name": "Over", "active": false, "components": [@RECT, {"component": "Pad"}]})",
                1,
                {}},
        Overlay{
            "ALockedButtonAbove",
            R"({"name": "Over", "components": [@RECT, {"component": "Button", "fields": {"interactable": false,
                    "click": [{"object": "Manager", "method": "Ping"}]}}]})",
            0,
            {}}),
    [](const auto& p) { return std::string(p.param.name); });

struct Tap {
    const char* path;
    // Decides both expectations: either Ping arrives once and nothing is logged, or no Ping
    // arrives and the warning names the path.
    bool clicks;
};

TEST_F(UiTest, AHeadlessTapClicksTheElementAtItsPathOrWarns) {
    scene(R"({"name": "Manager", "components": [{"component": "Receiver"}]},
        {"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
            {"name": "Go", "components": [)" +
          at(0, 0, 200, 100) + R"(, {"component": "Button", "fields": {
                "click": [{"object": "Manager", "method": "Ping"}]}}]},
            {"name": "Hidden", "active": false, "components": [{"component": "Button", "fields": {
                "click": [{"object": "Manager", "method": "Ping"}]}}]},
            {"name": "Locked", "components": [{"component": "Button", "fields": {"interactable": false,
                "click": [{"object": "Manager", "method": "Ping"}]}}]},
            {"name": "Plain", "components": [{"component": "Image"}]}]},
        {"name": "OffCanvas", "components": [{"component": "Pad"}]})");
    // The failing paths each miss for a different reason: inactive, not interactable, an Image
    // that takes no pointers, no such object, and a Pad with no Canvas above it.
    for (Tap t : {Tap{"Canvas/Go", true}, Tap{"Canvas/Hidden", false}, Tap{"Canvas/Locked", false},
                  Tap{"Canvas/Plain", false}, Tap{"Canvas/Nowhere", false}, Tap{"OffCanvas", false}}) {
        SCOPED_TRACE(t.path);
        // The rounds share one world, so the log and the calls are emptied first; otherwise the
        // Ping from Canvas/Go would still be counted in the next round.
        h.log().clear();
        get<Receiver>("Manager").calls.clear();
        tap(t.path);
        h.frames(1);
        EXPECT_EQ(get<Receiver>("Manager").calls.size(), t.clicks ? 1u : 0u);
        EXPECT_EQ(
            h.log().contains("ui: no active, interactable element \"" + std::string(t.path) + "\" to tap"),
            !t.clicks);
    }
}

// A single queued Tap, which carries a path and no position, must yield both the down and the up
// within one frame, under the pointer id kTapPointer.
TEST_F(UiTest, ATapReachesAGameListenerAsADownAndAnUpOverIt) {
    scene(R"({"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
        {"name": "Pad", "components": [)" +
          at(0, 0, 400, 400) + R"(, {"component": "Pad"}]}]})");
    tap("Canvas/Pad");
    h.frames(1);
    EXPECT_EQ(get<Pad>("Canvas/Pad").events,
              (std::vector<std::string>{"down " + std::to_string(ui::kTapPointer),
                                        "up " + std::to_string(ui::kTapPointer) + " over"}));
}

}  // namespace
}  // namespace uitest
