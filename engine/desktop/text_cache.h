#pragma once
// Text for the window, drawn with SDL_ttf in DejaVu Sans (Debian's fonts-dejavu-core). Each text is drawn
// once per size, width and alignment and kept while it is on screen.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <SDL.h>

struct _TTF_Font;

namespace engine::desktop {

inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextCache {
public:
    enum class Align { Left, Centre, Right };
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    // Nothing, with the reason in problem, when the font is missing or SDL_ttf will not start.
    static std::unique_ptr<TextCache> open(SDL_Renderer* renderer, std::string& problem,
                                           const char* fontPath = kFontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // White text, pixelSize pixels high, wrapped at wrapWidth pixels; lines aligned as asked.
    Rendered render(std::string_view text, int pixelSize, int wrapWidth, Align align);
    // Forgets the texts that have not been drawn for a while.
    void endFrame();

private:
    struct Entry {
        std::string text;
        int size, wrap;
        Align align;
        Rendered drawn;
        std::uint64_t lastUsed;
    };
    TextCache(SDL_Renderer* renderer, std::string fontPath)
        : renderer_(renderer), fontPath_(std::move(fontPath)) {}
    _TTF_Font* font(int pixelSize);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::unordered_map<int, _TTF_Font*> fonts_;
    std::unordered_map<std::uint64_t, Entry> texts_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::desktop
