#include "engine/ui/utf8.h"

namespace engine::ui::utf8 {
namespace {

bool continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The byte count of the well-formed character at s[i] and its code point, or 0 for a malformed byte.
std::size_t characterAt(std::string_view s, std::size_t i, char32_t& cp) {
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t n;
    char32_t least;
    if ((b0 & 0xE0) == 0xC0) {
        n = 2, cp = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, cp = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, cp = b0 & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if (!continuation(b)) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and values past Unicode are not characters.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Line breaks, tabs and the other control characters have no place in a one-line field.
bool control(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029;
}

}  // namespace

std::size_t length(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        n += continuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

void appendPrintable(std::string& out, std::string_view in, std::size_t limit) {
    std::size_t have = length(out);
    for (std::size_t i = 0; i < in.size();) {
        char32_t cp = 0;
        std::size_t n = characterAt(in, i, cp);
        if (n == 0) {
            ++i;
            continue;
        }
        if (!control(cp)) {
            if (limit && have >= limit) return;
            out.append(in.substr(i, n));
            ++have;
        }
        i += n;
    }
}

void popBack(std::string& s) {
    if (s.empty()) return;
    std::size_t i = s.size() - 1;
    while (i > 0 && continuation(static_cast<unsigned char>(s[i])))
        --i;
    s.erase(i);
}

}  // namespace engine::ui::utf8
