/*
 * Turns strings into textures and keeps them for reuse. A request is looked up by a hash of its
 * text and layout; on a miss the font of that size is opened if need be, the text is rendered and
 * the result is stored, even if it failed. The cache owns the textures it hands out, and endFrame
 * moves the frame counter by which unused ones are aged and destroyed.
 */
#include "engine/desktop/text_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/core/log.h"

namespace engine::desktop {
namespace {

// Texts not drawn for this many frames are dropped.
constexpr std::uint64_t kForgetAfter = 120;

// The wrap width sits above the low 8 bits and the size above bit 40, so the layout values do not
// overlap. Different texts can still share a key, which is why render compares the full entry.
std::uint64_t keyOf(std::string_view text, int size, int wrap, TextCache::Align align) {
    std::uint64_t h = std::hash<std::string_view>{}(text);
    h ^= (static_cast<std::uint64_t>(size) << 40) ^ (static_cast<std::uint64_t>(wrap) << 8) ^
         static_cast<std::uint64_t>(align);
    return h;
}

}  // namespace

std::unique_ptr<TextCache> TextCache::open(SDL_Renderer* renderer, std::string& problem,
                                           const char* fontPath) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fontPath, ec)) {
        problem = std::string("the font ") + fontPath +
                  " is missing: install Debian's fonts-dejavu-core (scripts/setup installs it)";
        return nullptr;
    }
    if (TTF_Init() != 0) {
        problem = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    // Made only after TTF_Init has succeeded, because the destructor calls TTF_Quit; the failure
    // return below relies on that too.
    std::unique_ptr<TextCache> cache(new TextCache(renderer, fontPath));
    if (!cache->font(24)) {
        problem = std::string("cannot read the font ") + fontPath + ": " + TTF_GetError();
        return nullptr;
    }
    return cache;
}

// Textures belong to the renderer, so the cache must go before it does. Fonts are closed before
// SDL_ttf is shut down.
TextCache::~TextCache() {
    for (auto& [key, e] : texts_)
        if (e.drawn.texture) SDL_DestroyTexture(e.drawn.texture);
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

_TTF_Font* TextCache::font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!f)
        log::error("window: cannot open the font at size " + std::to_string(pixelSize) + ": " +
                   TTF_GetError());
    // A failed open is stored as null, so it is logged once per size and not tried again.
    return fonts_[pixelSize] = f;
}

TextCache::Rendered TextCache::render(std::string_view text, int pixelSize, int wrapWidth, Align align) {
    // Clamped before the key is made, so sizes 300 and 256 share one entry. A wrap width of 0
    // would make SDL_ttf break only at newlines.
    pixelSize = std::clamp(pixelSize, 4, 256);
    wrapWidth = std::max(wrapWidth, 1);
    std::uint64_t key = keyOf(text, pixelSize, wrapWidth, align);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        Entry& e = it->second;
        if (e.text == text && e.size == pixelSize && e.wrap == wrapWidth && e.align == align) {
            e.lastUsed = frame_;
            return e.drawn;
        }
        if (e.drawn.texture) SDL_DestroyTexture(e.drawn.texture);  // another text with the same key
        texts_.erase(it);
    }
    Entry e{std::string(text), pixelSize, wrapWidth, align, {}, frame_};
    if (TTF_Font* f = font(pixelSize)) {
        TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
        // Reads the entry's own copy, since a string_view need not end in a null.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, e.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth));
        if (s) {
            e.drawn.texture = SDL_CreateTextureFromSurface(renderer_, s);
            e.drawn.width = s->w;
            e.drawn.height = s->h;
            SDL_FreeSurface(s);
            if (e.drawn.texture) SDL_SetTextureBlendMode(e.drawn.texture, SDL_BLENDMODE_BLEND);
        }
    }
    Rendered r = e.drawn;
    texts_.emplace(key, std::move(e));
    return r;
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // The sweep runs every 60 frames, so a text last used at frame 10 survives frame 120 (age
        // 110) and goes at frame 180 (age 170).
        if (frame_ - it->second.lastUsed > kForgetAfter) {
            if (it->second.drawn.texture) SDL_DestroyTexture(it->second.drawn.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::desktop
