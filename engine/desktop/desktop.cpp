/*
 * Opens the window and runs the game session in it until the player quits or the session ends.
 * Window, text cache and consent prompt are set up first, then the session, whose render system is
 * given a painter as its backend. Each turn of the loop waits for its time slot, drains SDL's
 * events into the UI and the input queue, steps the session, which also draws, and then presents.
 * Startup failures and exceptions are logged and return 1.
 */
#include "engine/desktop/desktop.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/desktop/consent_dialog.h"
#include "engine/desktop/input_mapper.h"
#include "engine/desktop/overlay_painter.h"
#include "engine/desktop/pacer.h"
#include "engine/desktop/png.h"
#include "engine/desktop/text_cache.h"
#include "engine/desktop/textures.h"
#include "engine/desktop/window.h"
#include "engine/desktop/world_painter.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace engine::desktop {
namespace {

// The keyboard for the UI's selected text input.
void forwardKeyboard(const SDL_Event& e, ui::UiSystem* ui) {
    // Keys go to the UI only while it wants text. Key repeats are let through here, unlike in
    // InputMapper, so holding backspace keeps deleting.
    if (!ui || !ui->wantsText()) return;
    if (e.type == SDL_TEXTINPUT) ui->typeText(e.text.text);
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE) ui->backspace();
    if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
        ui->submit();
}

std::uint64_t frameLimit(const RunOptions& o) {
    // An explicit frame count wins over seconds, which convert at 60 frames each: 2.5 seconds give
    // 150 frames. Zero means no limit.
    if (o.frames) return *o.frames;
    if (o.seconds) return static_cast<std::uint64_t>(std::llround(*o.seconds * 60.0));
    return 0;
}

double seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void saveScreenshot(const Window& window, const char* file) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    // The file is written only if the capture succeeded; failure of either step ends in the same
    // error message.
    if (window.capture(w, h, rgb) && writePng(file, w, h, rgb))
        log::info(std::string("window: screenshot saved to ") + file);
    else
        log::error(std::string("window: cannot save the screenshot to ") + file + ": " + SDL_GetError());
}

}  // namespace

int runDesktop(const RunOptions& options, const GameSetup& setup, bool paced) {
    std::string problem;
    // Declaration order matters from here on: the window comes first and is destroyed last, after
    // the text cache, prompt and painters that use its renderer or handle.
    std::unique_ptr<Window> window = Window::open(problem);
    if (!window) {
        log::error("zentharo: " + problem);
        return 1;
    }
    std::unique_ptr<TextCache> text = TextCache::open(window->renderer(), problem);
    if (!text) {
        log::error("zentharo: " + problem);
        return 1;
    }
    ConsentDialog consent(window->handle());
    try {
        Session session(options, setup);
        World& world = session.world();
        render::RenderSystem* renderSystem = render::RenderSystem::of(world);
        if (!renderSystem) {
            log::error("zentharo: the engine has no render system to draw with");
            return 1;
        }
        TextureCache textures(window->renderer(), world);
        OverlayPainter overlay(window->renderer(), textures, *text);
        WorldPainter painter(*window, textures, overlay);
        renderSystem->setBackend(&painter);
        // Detaches the painter on every way out of the block, exceptions included. Being declared
        // after the painter and the session, it runs before either is destroyed, so the render
        // system is not left with a dangling backend.
        struct Unhook {
            render::RenderSystem& system;
            ~Unhook() { system.setBackend(nullptr); }
        } unhook{*renderSystem};
        ui::UiSystem* ui = world.system<ui::UiSystem>();

        const char* screenshot = std::getenv("ZENTHARO_SCREENSHOT");
        const std::uint64_t lastFrame = frameLimit(options);
        if (screenshot && *screenshot && !lastFrame)
            log::warning(
                "window: ZENTHARO_SCREENSHOT needs --frames or --seconds to know which frame to save");

        InputMapper mapper;
        Pacer pacer(Time::kFrameStep);
        SDL_StopTextInput();  // typed text only while a text input is selected
        bool typing = false;
        for (;;) {
            double wait = paced ? pacer.waitBefore(seconds()) : 0;
            // The wait is in seconds and SDL_Delay takes whole milliseconds, so the fraction is
            // cut: 0.0166 becomes 16 ms.
            if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
            bool open = true;
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                // A quit does not stop the draining of the queue; the loop ends after it, without
                // another step.
                if (e.type == SDL_QUIT) open = false;
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    application::setPaused(true);
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED)
                    application::setPaused(false);
                // The same event goes to both the UI and the mapper, so typing does not keep
                // Escape from reaching the game as the back key.
                forwardKeyboard(e, ui);
                if (auto input = mapper.map(e, window->pointBox(), window->pointSize()))
                    world.input().queue(*input);
            }
            if (!open) break;
            // Text input is switched only when the UI's wish changes, not on each frame.
            if (bool wantsText = ui && ui->wantsText(); wantsText != typing) {
                typing = wantsText;
                typing ? SDL_StartTextInput() : SDL_StopTextInput();
            }
            if (!session.step()) break;  // its render step drew the frame
            // The capture sits between the step that draws and present(), because SDL does not
            // guarantee the back buffer's contents after presenting.
            if (screenshot && *screenshot && lastFrame && world.time().frameCount() == lastFrame)
                saveScreenshot(*window, screenshot);
            window->present();
            text->endFrame();
        }
    } catch (const std::exception& e) {
        log::error(e.what());
        return 1;
    }
    return application::exitStatus();
}

}  // namespace engine::desktop
