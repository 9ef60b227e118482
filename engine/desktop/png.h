#pragma once
// Writes RGB pixels as a PNG file (stored, not compressed: screenshots for checking, not for shipping).

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::desktop {

// rgb: width * height * 3 bytes, top row first. False if the file cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace engine::desktop
