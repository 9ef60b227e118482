#pragma once
// The few UTF-8 operations a text input needs: counting characters, appending only well-formed printable
// ones up to a limit, and taking the last character off.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui::utf8 {

std::size_t length(std::string_view s);
// Appends the well-formed, non-control characters of `in` while `out` has fewer than `limit` characters
// (0: no limit); malformed bytes are dropped.
void appendPrintable(std::string& out, std::string_view in, std::size_t limit);
// Removes the last character, never half of one.
void popBack(std::string& s);

}  // namespace engine::ui::utf8
