/*
 * Checks an address, then logs it or hands it to xdg-open, as an atomic flag decides. The flag
 * starts false, so nothing opens until setLinksOpen(true) is called. The check comes before the
 * flag is read, so a headless run refuses the same addresses as a desktop one. Mail links are
 * built separately, by percent-encoding each part so that no space or line break is left in them.
 */
#include "engine/platform/links.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace engine::platform {
namespace {

std::atomic<bool> linksOpen{false};

// The prefix must be given in lower case, as only s is folded.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// The address as a log line can show it: a control character would forge a line of its own.
std::string printable(std::string_view s) {
    std::string out;
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

bool isOpenableLink(std::string_view address) {
    for (unsigned char c : address)
        if (c <= 0x20 || c >= 0x7f) return false;
    if (startsWithNoCase(address, "mailto:")) return true;
    if (!startsWithNoCase(address, "https://")) return false;
    std::string_view host = address.substr(8);
    return !host.empty() && host.front() != '/';
}

bool openLink(std::string_view address) {
    if (!isOpenableLink(address)) {
        log::warning("link refused (only https:// and mailto: addresses open): " + printable(address));
        return false;
    }
    std::string link(address);
    if (!linksOpen) {
        log::info("link (not opened in a headless run): " + link);
        return true;
    }
    log::info("opening link: " + link);
    int pid = startProgram("xdg-open", link);
    // errno is read before another call can change it; startProgram has set it to the reason.
    if (pid < 0) {
        log::error(std::string("link: xdg-open cannot start: ") + std::strerror(errno));
        return false;
    }
    // The opener hands the address on and ends; collect it so it leaves no zombie behind.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

std::string percentEncode(std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Taken as unsigned, a byte of 0x80 or more stays valid for isalnum, and c >> 4 stays within 0
    // to 15 as an index.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' ||
            keep.find(static_cast<char>(c)) != keep.npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits come first, then the low: a space, 0x20, becomes %20.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string mailtoLink(std::string_view address, std::string_view subject, std::string_view body) {
    std::string lines;  // mail wants CRLF line breaks
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A line feed that already follows a carriage return gets no second one, so "a\nb" and
        // "a\r\nb" both end as "a\r\nb".
        if (body[i] == '\n' && (i == 0 || body[i - 1] != '\r')) lines += '\r';
        lines += body[i];
    }
    return "mailto:" + percentEncode(address, "@") + "?subject=" + percentEncode(subject) +
           "&body=" + percentEncode(lines);
}

void setLinksOpen(bool open) {
    linksOpen = open;
}

int startProgram(const std::string& program, const std::string& argument) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The opener (and the browser it starts) gets none of the game's open files: its saves, its database.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // argv needs pointers to writable characters, so the const strings are copied; the copies
    // outlive the spawn call.
    std::string arg0 = program, arg1 = argument;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = -1;
    int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // posix_spawnp returns its error number instead of setting errno, so it is put there for
        // the caller, after the destroy call that might have changed it.
        errno = rc;
        return -1;
    }
    return pid;
}

}  // namespace engine::platform
