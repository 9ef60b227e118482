#pragma once
// Replaces a file so that a crash at any moment leaves the old content or the new one, never a mix: the new
// content goes to a temporary file beside it, is flushed and synced to the disk, renamed over the old file,
// and the folder is synced so that the rename itself survives a power cut.

#include <filesystem>
#include <string_view>

namespace engine::platform {

// False, with the reason logged, when the file could not be replaced; the old one is then untouched.
// The file is readable by its owner only unless told otherwise.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content, unsigned mode = 0600);

}  // namespace engine::platform
