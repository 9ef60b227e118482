// A save cut off by the death of its process leaves the previous value or the new one, never a mix.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/services/backend.h"
#include "engine/services/database.h"
#include "tests/services/service_fixture.h"

using namespace engine;
using namespace engine::services;
using nlohmann::json;

namespace {

// A megabyte, so that writing a save out lasts long enough to be cut off in the middle. The filler's letter
// and both counters follow the save's number, so a value mixed from two saves passes for neither.
constexpr std::size_t kFiller = 1 << 20;
json recordOf(int counter) {
    return json{{"counter", counter},
                {"filler", std::string(kFiller, static_cast<char>('a' + counter % 26))},
                {"tail", counter}};
}
bool isWhole(const json& r) {
    if (!r.is_object() || !r.contains("counter") || !r["counter"].is_number_integer()) return false;
    int c = r["counter"].get<int>();
    return r.value("tail", -1) == c && r.value("filler", std::string()) == recordOf(c)["filler"];
}

// In the child: the same player saves ever higher counters. On the pipe, -n says save n begins, n that it
// is committed.
[[noreturn]] void saveForever(const std::filesystem::path& folder, int reportFd) {
    log::setEcho(false);
    ServiceSettings settings;
    settings.folder = folder;
    Backend backend(std::move(settings));
    if (!backend.initialize().ok() || !backend.signInAnonymously().ok()) _exit(2);
    for (int counter = 1;; ++counter) {
        DataMap items{{"DataGame", recordOf(counter)}};
        int begins = -counter;
        if (::write(reportFd, &begins, sizeof begins) != sizeof begins) _exit(4);
        if (!backend.save(items).ok()) _exit(3);
        if (::write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(4);
    }
}

// Bytes the process has written so far, pipes and files together.
std::uint64_t bytesWrittenBy(pid_t pid) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "wchar:") return value;
    return 0;
}

class DurabilityTest : public test::ServiceTest {};

TEST_F(DurabilityTest, AKilledSaveLeavesAWholeValue) {
    auto& s = signedIn();
    expectOk(s.cloudSave().save({{"DataGame", recordOf(0)}}));
    stopServices();  // no thread of ours runs while we fork

    for (int round = 0; round < 3; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForever(data.path(), fds[1]);
        }
        ::close(fds[1]);
        // Kill it while it writes a save out: once the save has begun (after more commits each round) and
        // the child has written a good part of it. SQLite writes a transaction's pages only as it commits.
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        int committed = 0;
        bool saving = false, caught = false;
        std::uint64_t before = 0;
        for (;;) {
            int message = 0;
            ssize_t n = ::read(fds[0], &message, sizeof message);
            if (n == sizeof message) {
                if (message > 0) committed = message;
                saving = message < 0 && committed >= 1 + round * 2;
                if (saving) before = bytesWrittenBy(child);
                continue;
            }
            if (n == 0 || committed >= 50) break;  // it died, or we never caught it writing
            if (saving && bytesWrittenBy(child) >= before + kFiller / 4) {
                caught = true;
                break;
            }
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself: " << status;
        ASSERT_GT(committed, 0);
        EXPECT_TRUE(caught) << "round " << round << ": no save was cut off in the middle";

        auto& later = startServices();
        expectOk(later.initialize());
        expectOk(later.auth().signInAnonymously());
        DataMap loaded = expectOk(later.cloudSave().load({"DataGame"}));
        ASSERT_TRUE(loaded.count("DataGame"));
        const json& r = loaded["DataGame"];
        EXPECT_TRUE(isWhole(r)) << "round " << round;
        // The save under way may have committed between the last look and the kill, before it could say so:
        // the previous value or that one, whole either way.
        EXPECT_LE(r.value("counter", -1), committed + 1) << "round " << round;
        EXPECT_GE(r.value("counter", -1), committed) << "a reported commit was lost";
        stopServices();

        Database db(data.path() / "online.sqlite3");
        Statement check(db, "PRAGMA integrity_check");
        ASSERT_TRUE(check.step());
        EXPECT_EQ(check.text(0), "ok");
    }
}

TEST(Database, AFileThatIsNoDatabaseIsRefusedWithoutKeepingItOpen) {
    test::TempFolder folder;
    std::filesystem::path file = folder.path() / "online.sqlite3";
    std::ofstream(file, std::ios::binary) << std::string(4096, '\x5a');
    auto openFiles = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    auto before = openFiles();
    for (int i = 0; i < 20; ++i)
        EXPECT_THROW(Database{file}, StoreError);
    EXPECT_EQ(openFiles(), before);  // each failed open closed its connection
}

}  // namespace
