// Which addresses may open, how a mail link is built, and how the opener is started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "engine/core/log.h"
#include "engine/platform/links.h"
#include "tests/platform/temp_folder.h"

using namespace engine;
using namespace engine::platform;

namespace {

// Each address goes through isOpenableLink() for the verdict and openLink() for the act. In a
// headless run an accepted address is only logged, so the test starts no other program.
TEST(Links, OnlyHttpsAndMailtoAddressesOpen) {
    log::setEcho(false);
    for (const char* ok : {"https://example.com/privacy", "HTTPS://Example.com", "https://a.b/c?d=e&f=%20g#h",
                           "mailto:privacy@example.com?subject=Hi%20there", "mailto:"}) {
        log::Capture log;
        EXPECT_TRUE(isOpenableLink(ok)) << ok;
        EXPECT_TRUE(openLink(ok)) << ok;
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, log::Level::Info);
        EXPECT_EQ(log.lines()[0].text, std::string("link (not opened in a headless run): ") + ok);
    }
    // These fail on a missing or different scheme, an empty host (three slashes in a row),
    // characters ahead of the scheme, a space or line break, or bytes outside ASCII.
    for (const char* refused :
         {"", "http://example.com", "file:///etc/passwd", "javascript:alert(1)", "https://",
          "https:///etc/passwd", " https://example.com", "https://exa mple.com", "https://example.com\n",
          "-https://example.com", "ftp://example.com", "mailto", "xdg:https://example.com",
          "https:example.com", "https://ex\xc3\xa4mple.com"}) {
        log::Capture log;
        EXPECT_FALSE(isOpenableLink(refused)) << refused;
        EXPECT_FALSE(openLink(refused)) << refused;
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, log::Level::Warning);
        EXPECT_EQ(log.lines()[0].text.rfind("link refused", 0), 0u) << log.lines()[0].text;
    }
}

TEST(Links, ARefusedAddressCannotForgeALogLine) {
    log::Capture log;
    // Written as it stands, the line break would make the rest look like an entry of its own. It
    // must come out as the four characters \x0A within the one entry.
    openLink("javascript:x\n[info] opening link: https://fake");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos);
    EXPECT_NE(log.lines()[0].text.find("x\\x0A[info]"), std::string::npos) << log.lines()[0].text;
}

TEST(Links, AMailLinkEncodesItsSubjectAndBody) {
    // Spaces become %20 rather than "+".
    EXPECT_EQ(mailtoLink("privacy@example.com", "Subject of the email", "Body of the email"),
              "mailto:privacy@example.com?subject=Subject%20of%20the%20email&body=Body%20of%20the%20email");
    // What would end the subject or start a new field is encoded; line breaks become CRLF.
    EXPECT_EQ(mailtoLink("a?b@example.com", "50% & more=yes #1 +", "Hé\nsecond\r\nthird"),
              "mailto:a%3Fb@example.com?subject=50%25%20%26%20more%3Dyes%20%231%20%2B"
              "&body=H%C3%A9%0D%0Asecond%0D%0Athird");
    // isOpenableLink() refuses line breaks and bytes outside ASCII, so this passes only if
    // mailtoLink() has encoded them.
    EXPECT_TRUE(isOpenableLink(mailtoLink("x@example.com", "tab\there", "ünïcode\n")));
}

// The opener gets the address as one argument that no shell reads, and none of the game's open files.
TEST(Links, TheOpenerGetsTheAddressAsOneArgumentWithoutAShellOrTheGamesFiles) {
    test::TempFolder folder;
    auto script = folder / "opener";
    auto out = folder / "argv";
    // Opened without O_CLOEXEC, so a started program would inherit it unless startProgram() sees
    // to it. Numbers 0 to 2 are the standard streams, hence the check that this one is above them.
    int gameFile = ::open((folder / "save").c_str(), O_WRONLY | O_CREAT, 0600);  // open, as a database is
    ASSERT_GT(gameFile, 2);
    // The script writes its argument count and first argument on a line each, then adds
    // "inherited" if the game's file number is open in its own process. The final exit 0 keeps a
    // failed [ ] test from becoming the script's status.
    test::writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out.string() + "'\n" +
                                "[ -e /proc/$$/fd/" + std::to_string(gameFile) + " ] && echo inherited >> '" +
                                out.string() + "'\nexit 0\n");
    ::chmod(script.c_str(), 0700);
    // A shell reading this would run the touch and leave a file named "ran", and would split the
    // address at the semicolon and the bar.
    std::string address =
        "https://example.com/?a=$(touch " + (folder / "ran").string() + ")&b=`id`;echo x|cat";
    int pid = startProgram(script.string(), address);
    ASSERT_GT(pid, 0);
    int status = 0;
    // The output is complete only once the opener has ended, so the wait comes before the file is
    // read.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(test::readFile(out), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "ran"));
    ::close(gameFile);

    // A program that cannot be found is reported to the caller as -1, not as the number of a
    // process that then fails.
    EXPECT_EQ(startProgram("no-such-opener-anywhere", address), -1);
}

}  // namespace
