/*
 * Draws random digits and player ids from randomHex and shortens text for messages.
 */
#include "engine/services/backend_util.h"

#include "engine/services/tokens.h"

namespace engine::services::util {

std::string randomDigits(int n) {
    std::string hex = randomHex(static_cast<std::size_t>(n) * 2);
    std::string out;
    // Two hex characters make one digit: "fb" is 251, which gives 1.
    for (int i = 0; i < n; ++i)
        out += static_cast<char>('0' + std::stoi(hex.substr(2 * i, 2), nullptr, 16) % 10);
    return out;
}

std::string newPlayerId() {
    return randomHex(12);
}

std::string quoted(std::string_view text) {
    constexpr std::size_t kMax = 64;
    std::string out;
    // Five more for the two quotes and the dots.
    out.reserve(kMax + 5);
    out += '"';
    out.append(text.substr(0, kMax));
    if (text.size() > kMax) out += "...";
    out += '"';
    return out;
}

}  // namespace engine::services::util
