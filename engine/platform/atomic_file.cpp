/*
 * Fills and syncs a temporary file in the target's folder before renaming it over the target. The
 * order matters: a name switched before the sync could, after a power cut, lead to data that never
 * reached the disk. Until the rename, a failing step leaves the target as it was and removes the
 * temporary file if one was made.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine::platform {
namespace {

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        // A signal that came before any byte was written only means another try; a short write
        // goes on with the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is passed over, since the new file is already in place.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& file, std::string_view content, unsigned mode) {
    // A name of its own: two writers never share a temporary file.
    std::string pattern = file.string() + ".XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    auto fail = [&](const char* step, bool made) {
        log::error("cannot save " + file.string() + ": " + step + ": " + std::strerror(errno));
        if (made) ::unlink(temp.data());
        return false;
    };

    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot make a temporary file", false);
    bool written = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
    // close may change errno, so the failing step's reason is kept for the log.
    int savedErrno = errno;
    if (::close(fd) != 0 && written) return fail("close", true);
    if (!written) {
        errno = savedErrno;
        return fail("write", true);
    }
    if (::rename(temp.data(), file.c_str()) != 0) return fail("rename", true);
    syncFolder(file.parent_path());
    return true;
}

}  // namespace engine::platform
