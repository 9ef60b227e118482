#pragma once
// Secrets of the online services: random tokens, and the file that keeps the session token between runs.
// Tokens are never logged; the database keeps only their SHA-256.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::services {

// n bytes from the kernel's random source, as 2n lower-case hex digits. Throws if the source fails.
std::string randomHex(std::size_t bytes);
// A new session or access token: 256 random bits.
inline std::string newToken() {
    return randomHex(32);
}

// The stored session token: a file only its owner can read or write (mode 0600), replaced atomically.
class TokenFile {
public:
    explicit TokenFile(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }
    // The token, or nothing when there is none. A file that others could read or write, that is not a plain
    // file of this user, or that holds no token is refused and reads as none; refusal then says why.
    std::optional<std::string> read(std::string* refusal = nullptr) const;
    // Throws std::runtime_error when the file cannot be written.
    void write(const std::string& token) const;
    // Moves the file (whatever it is) to "<path>.bad", replacing an earlier one, so that a refused token can
    // still be recovered by hand once a new one is written. The new path, or nothing when there was no file
    // or it could not be moved.
    std::optional<std::filesystem::path> setAside() const;
    void remove() const;

private:
    std::filesystem::path path_;
};

}  // namespace engine::services
