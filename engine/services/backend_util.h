#pragma once
// Small helpers shared by the backend's operations.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace engine::services::util {

inline std::int64_t now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

// n random decimal digits.
std::string randomDigits(int n);
// A new player's id.
std::string newPlayerId();

// For messages: the text, cut to a readable length.
std::string quoted(std::string_view text);

}  // namespace engine::services::util
