// The window's events as the game's input: pointer ids, logical positions from the bottom-left with the
// letterbox taken off, the back key and focus loss.
#include <gtest/gtest.h>

#include <vector>

#include "engine/desktop/input_mapper.h"

using namespace engine;
using engine::desktop::InputMapper;
using engine::desktop::Letterbox;
using Kind = engine::InputEvent::Kind;

namespace {

// A window twice the view's width: bars of 270 points on each side, scale 1.
const Vec2 kWindow{1080, 960};
const Letterbox kBox = Letterbox::fit(kWindow);

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.touchId = device;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event focusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

class InputMapperTest : public ::testing::Test {
protected:
    std::optional<InputEvent> map(const SDL_Event& e) { return mapper.map(e, kBox, kWindow); }
    void expectPointer(const std::optional<InputEvent>& e, Kind kind, int pointer, Vec2 at) {
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->kind, kind);
        EXPECT_EQ(e->pointer, pointer);
        EXPECT_FLOAT_EQ(e->position.x, at.x);
        EXPECT_FLOAT_EQ(e->position.y, at.y);
    }
    InputMapper mapper;
};

TEST_F(InputMapperTest, TheLeftMouseButtonIsPointerZeroAndDragsOnlyWhileHeld) {
    EXPECT_FALSE(map(mouseMove(400, 100)));  // hovering is no drag
    expectPointer(map(mouseButton(SDL_MOUSEBUTTONDOWN, 270, 960)), Kind::PointerDown, 0, {0, 0});
    expectPointer(map(mouseMove(810, 0)), Kind::PointerMove, 0, {540, 960});
    expectPointer(map(mouseMove(100, 480)), Kind::PointerMove, 0,
                  {-170, 480});  // out in the bar: still the drag
    expectPointer(map(mouseButton(SDL_MOUSEBUTTONUP, 540, 240)), Kind::PointerUp, 0, {270, 720});
    EXPECT_FALSE(map(mouseMove(400, 100)));
    EXPECT_FALSE(map(mouseButton(SDL_MOUSEBUTTONUP, 540, 240)));  // no second up
    EXPECT_FALSE(map(mouseButton(SDL_MOUSEBUTTONDOWN, 540, 240, SDL_BUTTON_RIGHT)));
}

TEST_F(InputMapperTest, EachFingerHasItsOwnPointerAndSdlsCopiesAreDropped) {
    expectPointer(map(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f)), Kind::PointerDown, 1, {270, 480});
    expectPointer(map(finger(SDL_FINGERDOWN, 12, 0.25f, 1.0f)), Kind::PointerDown, 2, {0, 0});
    // The copies SDL makes of a touch as the mouse, and of the mouse as a touch.
    EXPECT_FALSE(map(mouseButton(SDL_MOUSEBUTTONDOWN, 540, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(map(mouseMove(540, 400, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(map(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));

    expectPointer(map(finger(SDL_FINGERMOTION, 12, 0.75f, 0.0f)), Kind::PointerMove, 2, {540, 960});
    expectPointer(map(finger(SDL_FINGERUP, 77, 0.5f, 0.5f)), Kind::PointerUp, 1, {270, 480});
    // A new finger takes the lowest free id; the one still down keeps its own.
    expectPointer(map(finger(SDL_FINGERDOWN, 99, 0.5f, 0.25f)), Kind::PointerDown, 1, {270, 720});
    expectPointer(map(finger(SDL_FINGERUP, 12, 0.75f, 0.0f)), Kind::PointerUp, 2, {540, 960});
    EXPECT_FALSE(map(finger(SDL_FINGERUP, 12, 0.75f, 0.0f)));
}

TEST_F(InputMapperTest, EscapeAndThePlatformBackKeyAreTheBackKeyOncePerPress) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        auto e = map(key(k));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->kind, Kind::Key);
        EXPECT_EQ(e->key, Key::Back);
        EXPECT_FALSE(map(key(k, true)));  // held: the keyboard's repeats are not new presses
    }
    EXPECT_FALSE(map(key(SDLK_SPACE)));
}

TEST_F(InputMapperTest, LosingFocusLiftsEverythingAndWhatFollowsStartsAfresh) {
    map(mouseButton(SDL_MOUSEBUTTONDOWN, 540, 480));
    map(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    auto lost = map(focusLost());
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->kind, Kind::FocusLost);
    EXPECT_FALSE(map(mouseMove(600, 480)));                  // the mouse is no longer held
    EXPECT_FALSE(map(finger(SDL_FINGERUP, 7, 0.5f, 0.5f)));  // that finger's press is over
    expectPointer(map(finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f)), Kind::PointerDown, 1, {270, 480});
}

}  // namespace
