#pragma once
// The game's window: SDL's video, a resizable portrait window and its renderer. On a machine without a
// display it does not open, and says to run with --headless instead.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "engine/desktop/letterbox.h"

namespace engine::desktop {

// Why a window cannot be opened with this video driver, or nothing if it can. SDL falls back to drivers that
// show nothing (offscreen, dummy) when there is no display; those count only when asked for by name
// (SDL_VIDEODRIVER), as tests do.
std::string displayProblem(std::string_view driver, bool driverRequested);

class Window {
public:
    // Nothing, with the reason in problem, when no window can be opened.
    static std::unique_ptr<Window> open(std::string& problem);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The view in renderer pixels (for drawing) and in window points (the units of mouse events).
    Letterbox pixelBox() const;
    Letterbox pointBox() const { return Letterbox::fit(pointSize()); }
    Vec2 pointSize() const;

    void present() { SDL_RenderPresent(renderer_); }
    // The frame drawn so far, as RGB bytes, top row first.
    bool capture(int& width, int& height, std::vector<std::uint8_t>& rgb) const;

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine::desktop
