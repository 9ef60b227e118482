/*
 * Brings up SDL video, the window and its renderer in that order, and takes them down in reverse.
 * Opening stops at the first step that fails, leaves the reason in problem and lets the half-built
 * object clean up after itself. The size queries then separate window points from renderer pixels,
 * which differ on high-density displays, and capture reads back what has been drawn.
 */
#include "engine/desktop/window.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/camera.h"

namespace engine::desktop {
namespace {

const char* const kRunHeadless = "run zentharo --headless to play without a window";

}  // namespace

std::string displayProblem(std::string_view driver, bool driverRequested) {
    if (driverRequested) return {};
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev")
        return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none); " +
               std::string(kRunHeadless);
    return {};
}

std::unique_ptr<Window> Window::open(std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        problem = std::string("no display to open a window on (") + SDL_GetError() + "); " + kRunHeadless;
        return nullptr;
    }
    // Created as soon as SDL is up, so that each return below runs the destructor, which copes
    // with a missing window or renderer and balances the subsystem start.
    std::unique_ptr<Window> w(new Window);
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL may report no driver, and an empty variable counts as no request.
    problem = displayProblem(driver ? driver : "", requested && *requested);
    if (!problem.empty()) return nullptr;

    // Mouse and touch stay apart: the input mapper gives each its own pointers.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads this hint when a texture is created, so it is set before there are textures.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");

    // Portrait 9:16, as tall as fits the screen, at most the view's own 960 points.
    int height = static_cast<int>(render::kScreenHeight);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        height = std::min(height, static_cast<int>(usable.h * 0.9f));
    // The floor of 320 gives a width of 180, the same as the minimum size set below. A usable
    // height of 768 gives 691 and a width of 388; a large screen gives 960 and 540.
    height = std::max(height, 320);
    int width = height * 9 / 16;
    w->window_ = SDL_CreateWindow("Zentharo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        problem = std::string("cannot open a window (") + SDL_GetError() + "); " + kRunHeadless;
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 180, 320);
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
    // Software rendering is the fallback where no accelerated renderer can be made.
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        problem = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    return w;
}

Window::~Window() {
    // The renderer draws into the window, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 Window::pointSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Asks the renderer, not the window: at double density a window 540 points wide has 1080 pixels
// across.
Letterbox Window::pixelBox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox::fit({static_cast<float>(w), static_cast<float>(h)});
}

// Call it before present(), after which SDL leaves the back buffer undefined. The rows are packed
// without padding, the layout writePng takes.
bool Window::capture(int& width, int& height, std::vector<std::uint8_t>& rgb) const {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3) == 0;
}

}  // namespace engine::desktop
