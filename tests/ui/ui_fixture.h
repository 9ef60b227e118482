#pragma once
// A world with the UI installed, scenes written inline, and pointer events sent through the input queue as
// the window would send them. Canvases use the 1080 x 1920 reference, so one canvas unit is half a pixel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "engine/ui/install.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_system.h"
#include "tests/support/harness.h"

namespace uitest {

using namespace engine;

// Records the calls that widgets make by name.
class Receiver : public Component {
public:
    std::vector<std::string> calls;
    void Say(std::string s) { calls.push_back("Say " + s); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Flag(bool b) { calls.push_back(std::string("Flag ") + (b ? "on" : "off")); }
    void Ping() { calls.push_back("Ping"); }
    static void describe(Describe<Receiver>& d) {
        d.method("Say", &Receiver::Say)
            .method("Count", &Receiver::Count)
            .method("Scale", &Receiver::Scale)
            .method("Flag", &Receiver::Flag)
            .method("Ping", &Receiver::Ping);
    }
};

// A game element that takes pointer events itself, as the touch pad and the hold buttons do.
class Pad : public Component, public ui::PointerListener {
public:
    std::vector<std::string> events;
    void pointerDown(const ui::PointerEvent& e) override {
        events.push_back("down " + std::to_string(e.pointer));
    }
    void pointerDrag(const ui::PointerEvent& e) override {
        events.push_back("drag " + std::to_string(e.pointer));
    }
    void pointerUp(const ui::PointerEvent& e) override {
        events.push_back("up " + std::to_string(e.pointer) + (e.over ? " over" : " off"));
    }
};

// A Rect placed from the canvas's bottom-left corner, in canvas units: pixels are half of these.
inline std::string at(float x, float y, float w, float h) {
    return R"({"component": "Rect", "fields": {"anchors": {"min": [0, 0], "max": [0, 0]}, "pivot": [0, 0], "position": [)" +
           std::to_string(x) + ", " + std::to_string(y) + "], \"size\": [" + std::to_string(w) + ", " +
           std::to_string(h) + "]}}";
}

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        ui::install(h.world());
        registerClass<Receiver>("Receiver");
        registerClass<Pad>("Pad");
    }

    // Loads a scene of these root objects and runs its first frame.
    void scene(const std::string& objects) {
        h.world().content().addScene("UiTest", "{\"objects\": [" + objects + "]}");
        ASSERT_TRUE(h.loadScene("UiTest")) << (h.log().lines().empty() ? "" : h.log().lines().back().text);
    }

    template <class T>
    T& get(const std::string& path) {
        Object* o = h.world().find(path);
        EXPECT_NE(o, nullptr) << path;
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    ui::UiSystem& ui() { return *h.world().system<ui::UiSystem>(); }

    void send(InputEvent::Kind kind, int pointer, Vec2 p) { h.world().input().queue({kind, pointer, p}); }
    void down(Vec2 p, int pointer = 0) { send(InputEvent::Kind::PointerDown, pointer, p); }
    void move(Vec2 p, int pointer = 0) { send(InputEvent::Kind::PointerMove, pointer, p); }
    void up(Vec2 p, int pointer = 0) { send(InputEvent::Kind::PointerUp, pointer, p); }
    void tap(const std::string& path) {
        InputEvent e{InputEvent::Kind::Tap};
        e.path = path;
        h.world().input().queue(e);
    }
    // Down and up at one place, in one frame.
    void click(Vec2 p, int pointer = 0) {
        down(p, pointer);
        up(p, pointer);
        h.frames(1);
    }

    std::vector<ui::DrawItem> draw() {
        std::vector<ui::DrawItem> items;
        ui().collect(items);
        return items;
    }

    test::Harness h;
};

}  // namespace uitest
