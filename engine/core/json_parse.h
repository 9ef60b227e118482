#pragma once
// JSON that comes from files or the store: parsed with a limit on nesting. Parsing itself does not recurse,
// but copying, printing or destroying a document does, once per level, so a deep one would overflow the
// stack long after the parse said it was fine.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;

// The document; a discarded value (`is_discarded()`) when the text is not JSON or nests deeper than
// kMaxJsonDepth, with the reason in *why when given.
nlohmann::json parseJson(std::string_view text, std::string* why = nullptr);
// The same, keeping the members of each object in the order the text has them.
nlohmann::ordered_json parseOrderedJson(std::string_view text, std::string* why = nullptr);

}  // namespace engine
