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

// What the session token file holds.
struct StoredToken {
    std::optional<std::string> token;  // a token, the file this user's and 0600 (tightened if it was not)
    bool foreign = false;              // a file of another user: never used, moved or deleted
    bool tightened = false;            // the file could be read by others and is now 0600
    std::string refusal;               // why a file there is not used (foreign included); empty otherwise
};

// The stored session token: a file only its owner can read or write (mode 0600), replaced atomically.
class TokenFile {
public:
    explicit TokenFile(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }
    // The token, or none when there is no file. A file of this user that others could read or write (a copied
    // or synced folder) is tightened to 0600 and used. A file that is not a plain file of this user, or that
    // holds no token, is refused; refusal says why.
    StoredToken read() const;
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
