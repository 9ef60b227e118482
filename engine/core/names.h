#pragma once
// Interned names: object names, tags, routine and method names compare as integers.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Name {
public:
    constexpr Name() = default;   // the empty name
    Name(std::string_view text);  // NOLINT(google-explicit-constructor): names are written as strings
    Name(const char* text) : Name(std::string_view(text)) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}

    // Finds an interned name without adding one; the empty name if the text was never interned.
    static Name lookup(std::string_view text);

    const std::string& str() const;
    std::uint32_t id() const { return id_; }
    bool empty() const { return id_ == 0; }
    constexpr bool operator==(const Name&) const = default;
    bool operator==(std::string_view text) const { return str() == text; }

private:
    std::uint32_t id_ = 0;
};

}  // namespace engine

template <>
struct std::hash<engine::Name> {
    std::size_t operator()(engine::Name n) const noexcept { return n.id(); }
};
