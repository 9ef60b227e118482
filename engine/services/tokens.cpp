#include "engine/services/tokens.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace engine::services {
namespace {

void fillRandom(unsigned char* p, std::size_t n) {
    while (n > 0) {
        ssize_t got = getrandom(p, n, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("no random source: ") + std::strerror(errno));
        }
        p += got;
        n -= static_cast<std::size_t>(got);
    }
}

bool isToken(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::runtime_error fileError(const std::string& what, const std::filesystem::path& path) {
    return std::runtime_error(what + " " + path.string() + ": " + std::strerror(errno));
}

}  // namespace

std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    fillRandom(raw.data(), raw.size());
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes * 2);
    for (unsigned char b : raw) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

StoredToken TokenFile::read() const {
    StoredToken out;
    // O_NONBLOCK: opening a named pipe put in its place would otherwise wait for a writer forever. A link is
    // refused, and fstat below refuses anything else that is not a plain file before it is read.
    int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) out.refusal = std::strerror(errno);
        return out;
    }
    struct stat st {};
    std::string text;
    if (::fstat(fd, &st) != 0) {
        out.refusal = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        out.refusal = "not a plain file";
    } else if (st.st_uid != ::geteuid()) {
        out.foreign = true;
        out.refusal = "it belongs to another user";
    } else if (st.st_size > 256) {
        out.refusal = "too large";
    } else if ((st.st_mode & 077) != 0) {
        // The player's own token in a folder copied with loose rights: closing the rights keeps the player.
        if (::fchmod(fd, 0600) == 0)
            out.tightened = true;
        else
            out.refusal = std::string("others may read or write it and it cannot be made 0600: ") +
                          std::strerror(errno);
    }
    if (out.refusal.empty()) {
        char buf[257];
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0)
            out.refusal = std::strerror(errno);
        else
            text.assign(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (out.refusal.empty() && !isToken(text)) out.refusal = "it holds no token";
    if (out.refusal.empty()) out.token = std::move(text);
    return out;
}

void TokenFile::write(const std::string& token) const {
    // Written beside the target and renamed over it, so a crash leaves the old token or the new one.
    std::filesystem::path tmp = path_;
    tmp += ".tmp";
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw fileError("cannot write", tmp);
    std::string text = token + "\n";
    bool ok = ::fchmod(fd, 0600) == 0 &&
              ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    if (!ok || ::rename(tmp.c_str(), path_.c_str()) != 0) {
        if (ok) err = errno;
        ::unlink(tmp.c_str());
        errno = err;
        throw fileError("cannot write", path_);
    }
    int dir = ::open(path_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::optional<std::filesystem::path> TokenFile::setAside() const {
    std::filesystem::path bad = path_;
    bad += ".bad";
    // rename moves a link or a pipe itself, never what it points to.
    if (::rename(path_.c_str(), bad.c_str()) != 0) return std::nullopt;
    return bad;
}

void TokenFile::remove() const {
    ::unlink(path_.c_str());
}

}  // namespace engine::services
