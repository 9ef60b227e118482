#pragma once
// Opening a web page or a mail link. Only https:// and mailto: addresses open, each started with xdg-open as
// its one argument and no shell between, so no address can become a command. Headless runs (and tests) only
// log the address.

#include <string>
#include <string_view>

namespace engine::platform {

// https:// with a host, or mailto:, written in printable characters without spaces.
bool isOpenableLink(std::string_view address);

// True when the address was handed to the opener (or, without it, logged); false, with a warning, for an
// address that may not open, and with an error when the opener cannot start.
bool openLink(std::string_view address);

// "mailto:ADDRESS?subject=SUBJECT&body=BODY", each part percent-encoded; line breaks of the body as %0D%0A.
std::string mailtoLink(std::string_view address, std::string_view subject, std::string_view body);

// Every byte but letters, digits and "-._~" (and those in keep) as %XX.
std::string percentEncode(std::string_view text, std::string_view keep = "");

// Desktop runs open links for real; until told so, links are only logged.
void setLinksOpen(bool open);

// Starts program (looked up on PATH) with one argument and no shell, its input from /dev/null and none of
// this process's other open files. The child's pid, or -1 with errno set.
int startProgram(const std::string& program, const std::string& argument);

}  // namespace engine::platform
