// Buttons: a click makes the call named in the data, with its argument, and only a down and an up on the
// same interactable button is a click.
#include "tests/ui/ui_fixture.h"

#include "engine/ui/button.h"

namespace uitest {
namespace {

// Returns a run of objects separated by commas, without the enclosing list, so the caller has to
// supply that. The call text is pasted unquoted into the click array and must be a JSON object;
// broken calls pass through unchanged, which the refusal tests rely on.
std::string buttonScene(const std::string& call, bool interactable = true) {
    return R"({"name": "Manager", "components": [{"component": "Receiver"}]},
        {"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
            {"name": "Go", "components": [)" +
           at(100, 100, 200, 100) + R"(, {"component": "Image"},
                {"component": "Button", "fields": {"interactable": )" +
           (interactable ? "true" : "false") + R"(, "click": [)" + call + R"(]}}]},
            {"name": "Pad", "components": [)" +
           at(600, 100, 200, 100) + R"(, {"component": "Pad"}]}]})";
}

// In pixels: Go spans (50, 50)..(150, 100), the pad (300, 50)..(400, 100).
constexpr Vec2 kOnGo{100, 75}, kOnPad{350, 75}, kNowhere{270, 800};

// One row of the table: the name becomes the test's suffix, the call is the JSON put in the
// button's click list, and the last is the text the Receiver should have recorded.
struct Binding {
    const char* name;
    const char* call;
    const char* made;
};
// GoogleTest finds this overload by argument type and uses it in its output, which then shows the
// row's name instead of the raw bytes of the struct.
void PrintTo(const Binding& p, std::ostream* os) {
    *os << p.name;
}

class ButtonBinding : public UiTest, public ::testing::WithParamInterface<Binding> {};

TEST_P(ButtonBinding, AClickCallsTheBoundMethodWithItsArgument) {
    scene(buttonScene(GetParam().call));
    click(kOnGo);
    // Comparing the whole list also proves that the click made exactly one call.
    EXPECT_EQ(get<Receiver>("Manager").calls, std::vector<std::string>{GetParam().made});
}

// Only the first row names the component; the others leave it out, so the target is found by its
// method alone. The argument's JSON type matters: 3 reaches Count as a whole number, 0.5 reaches
// Scale as a fraction and is recorded with six decimals.
INSTANTIATE_TEST_SUITE_P(
    Ui, ButtonBinding,
    ::testing::Values(
        Binding{"String",
                R"({"object": "Manager", "component": "Receiver", "method": "Say", "argument": "play"})",
                "Say play"},
        Binding{"Int", R"({"object": "Manager", "method": "Count", "argument": 3})", "Count 3"},
        Binding{"Float", R"({"object": "Manager", "method": "Scale", "argument": 0.5})", "Scale 0.500000"},
        Binding{"None", R"({"object": "Manager", "method": "Ping"})", "Ping"}),
    [](const auto& p) { return std::string(p.param.name); });

// One row of pointer steps with both outcomes: how many calls the button makes, and exactly what
// the pad hears. An empty pad list means the pad must hear nothing, even when the pointer passes
// over it.
struct Gesture {
    const char* name;
    std::vector<std::pair<InputEvent::Kind, Vec2>> steps;  // pointer 0, one frame each
    bool interactable;
    int clicks;
    std::vector<std::string> padEvents;
};
void PrintTo(const Gesture& p, std::ostream* os) {
    *os << p.name;
}

class ButtonGesture : public UiTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(ButtonGesture, OnlyADownAndAnUpOnTheSameInteractableButtonClicks) {
    scene(buttonScene(R"({"object": "Manager", "method": "Ping"})", GetParam().interactable));
    for (const auto& [kind, where] : GetParam().steps) {
        // Each event gets a frame of its own, so a down and an up are never handled together and
        // moves between them count as separate steps.
        send(kind, 0, where);
        h.frames(1);
    }
    // The bound call is Ping without an argument, so the number of recorded calls is the number of
    // clicks.
    EXPECT_EQ(static_cast<int>(get<Receiver>("Manager").calls.size()), GetParam().clicks);
    EXPECT_EQ(get<Pad>("Canvas/Pad").events, GetParam().padEvents);
}

using K = InputEvent::Kind;
// The press decides who gets the rest of the gesture. In "PressedElsewhereReleasedOnIt" the pad
// hears the drag and the up although the pointer is over Go by then, and Go gets no click.
// "SlidOffAndBack" shows that leaving the button does not cancel the press, as only the place of
// the up counts.
INSTANTIATE_TEST_SUITE_P(
    Ui, ButtonGesture,
    ::testing::Values(Gesture{"Click", {{K::PointerDown, kOnGo}, {K::PointerUp, kOnGo}}, true, 1, {}},
                      // The up goes to the pressed button, not to the pad it was let go over.
                      Gesture{"ReleasedOverAnotherElement",
                              {{K::PointerDown, kOnGo}, {K::PointerMove, kOnPad}, {K::PointerUp, kOnPad}},
                              true,
                              0,
                              {}},
                      Gesture{"ReleasedOverNothing",
                              {{K::PointerDown, kOnGo}, {K::PointerMove, kNowhere}, {K::PointerUp, kNowhere}},
                              true,
                              0,
                              {}},
                      Gesture{"SlidOffAndBack",
                              {{K::PointerDown, kOnGo},
                               {K::PointerMove, kNowhere},
                               {K::PointerMove, kOnGo},
                               {K::PointerUp, kOnGo}},
                              true,
                              1,
                              {}},
                      Gesture{"PressedElsewhereReleasedOnIt",
                              {{K::PointerDown, kOnPad}, {K::PointerMove, kOnGo}, {K::PointerUp, kOnGo}},
                              true,
                              0,
                              {"down 0", "drag 0", "up 0 off"}},
                      Gesture{
                          "NotInteractable", {{K::PointerDown, kOnGo}, {K::PointerUp, kOnGo}}, false, 0, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiTest, CodeListenersHearAClickAfterTheDataCallsUntilTheirComponentIsGone) {
    scene(buttonScene(R"({"object": "Manager", "method": "Ping"})"));
    auto& button = get<ui::Button>("Canvas/Go");
    auto& receiver = get<Receiver>("Manager");
    Object& listener = h.make("Listener");
    auto& pad = listener.addComponent<Pad>();
    // The component passed first owns the listener and sets how long it lives. The two owners sit
    // on different objects so that one can be destroyed while the other stays.
    button.clicked.listen(receiver, [&] { receiver.calls.push_back("heard"); });
    button.clicked.listen(pad, [&] { pad.events.push_back("heard"); });
    click(kOnGo);
    // Ping comes from the scene data and "heard" from code, so this fixes the order between them.
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Ping", "heard"}));
    EXPECT_EQ(pad.events, std::vector<std::string>{"heard"});

    // Destroying the object takes its Pad with it, so the pad reference must not be used from here
    // on. The frame lets the removal finish before the next click.
    h.world().destroy(listener);
    h.frames(1);
    click(kOnGo);
    // Two clicks with two entries each make four. The one listener left is the receiver's.
    EXPECT_EQ(receiver.calls.size(), 4u);
    EXPECT_EQ(button.clicked.listenerCount(), 1);
}

TEST_F(UiTest, ACopiedButtonCallsTheCopyOfItsTarget) {
    // The target "." is the root of the template, where the Receiver sits, one level above the
    // button. In a copy it has to mean that copy's root.
    h.world().content().addTemplate("Row", R"({"name": "Row", "components": [{"component": "Receiver"}],
        "children": [{"name": "Press", "components": [)" +
                                               at(0, 0, 200, 100) + R"(,
            {"component": "Button", "fields": {"click": [{"object": ".", "method": "Say", "argument": "row"}]}}]}]})");
    scene(R"({"name": "Canvas", "components": [{"component": "Canvas"}]})");
    Object* first = h.world().instantiate(h.world().findTemplate("Row"), {}, {}, h.world().find("Canvas"));
    Object* second = h.world().instantiate(h.world().findTemplate("Row"), {}, {}, h.world().find("Canvas"));
    // Both copies start out as "Row" under the same canvas, so one is renamed to give the path
    // below a single match.
    second->setName("Second");
    tap("Canvas/Second/Press");
    h.frames(1);
    // The untouched copy is checked as well: a target still shared between copies could show up
    // here.
    EXPECT_TRUE(first->getComponent<Receiver>()->calls.empty());
    EXPECT_EQ(second->getComponent<Receiver>()->calls, std::vector<std::string>{"Say row"});
}

// One row of the table: a faulty call and a piece of the message its refusal must contain.
struct BadCall {
    const char* name;
    const char* call;
    const char* message;
};
void PrintTo(const BadCall& p, std::ostream* os) {
    *os << p.name;
}

class RefusedCall : public UiTest, public ::testing::WithParamInterface<BadCall> {};

TEST_P(RefusedCall, IsRefusedAtLoadWithItsPlace) {
    // The braces and the list around the fragment make it a full scene. Adding it is separate from
    // loading it, and the refusal is expected from the load.
    h.world().content().addScene("Bad", "{\"objects\": [" + buttonScene(GetParam().call) + "]}");
    EXPECT_FALSE(h.world().loadScene("Bad"));
    // Calling back() on an empty list is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(h.log().lines().empty());
    const std::string& text = h.log().lines().back().text;
    // The index is 0 because the scene has a single call. The place and the reason are looked for
    // separately, so the wording between them may change.
    EXPECT_NE(text.find(R"(object "Canvas/Go", component Button, field "click[0]")"), std::string::npos)
        << text;
    EXPECT_NE(text.find(GetParam().message), std::string::npos) << text;
}

// Each row has one fault in an otherwise good call. "NoSuchMethod" names the component and
// "NoComponentWithTheMethod" does not, so the same missing method gives two messages. 3000000000
// is above 2147483647, the largest signed 32-bit value. The key "argumnet" is misspelt on purpose:
// it must be refused, not ignored.
INSTANTIATE_TEST_SUITE_P(
    Ui, RefusedCall,
    ::testing::Values(
        BadCall{"NoSuchComponent", R"({"object": "Manager", "component": "Nobody", "method": "Ping"})",
                R"(object "Manager" has no component "Nobody")"},
        BadCall{"NoSuchMethod", R"({"object": "Manager", "component": "Receiver", "method": "Fly"})",
                R"(Receiver has no method "Fly")"},
        BadCall{"NoComponentWithTheMethod", R"({"object": "Manager", "method": "Fly"})",
                R"(has no component with the method "Fly")"},
        BadCall{"NoSuchObject", R"({"object": "Nowhere", "method": "Ping"})", R"(no object "Nowhere")"},
        BadCall{"ListArgument", R"({"object": "Manager", "method": "Say", "argument": [1]})",
                "an argument is a string, a whole number or a number"},
        BadCall{"HugeArgument", R"({"object": "Manager", "method": "Count", "argument": 3000000000})",
                "too large for a whole number"},
        BadCall{"MisspeltKey", R"({"object": "Manager", "method": "Ping", "argumnet": 1})",
                R"(unknown key "argumnet")"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace uitest
