// Durability of Flush for real: a child process flushes a growing counter in a loop and reports
// every completed flush through a pipe; the test kills it with SIGKILL at random moments, 200
// times. After every kill the file must parse (no warning, nothing moved aside) and hold the last
// reported state or the one after it (flushed, killed before it could report), never older,
// never torn. Relies on fork, pipes and a temporary folder.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/PreferenceStore.h"
#include "tests/platform/store/TempFolder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

[[noreturn]] void FlushForever(const std::filesystem::path& folder, int reportFd) {
    PreferenceStore store(folder);
    int counter = store.GetInt("counter");
    for (;;) {
        ++counter;
        store.SetInt("counter", counter);
        // Every value carries the counter, and the padding changes length, so a torn or mixed
        // file cannot pass the checks below.
        store.SetString("echo", std::to_string(counter));
        store.SetString("pad", std::string(2000 + (counter % 13) * 700, char('a' + counter % 26)));
        if (!store.Flush()) ::_exit(3);
        if (::write(reportFd, &counter, sizeof counter) != sizeof counter) ::_exit(4);
    }
}

TEST(PreferenceDurability, KilledWhileFlushingLeavesTheLastOrTheNextState) {
    TempFolder temp;
    std::mt19937 rng(20240601);
    int onDisk = 0;  // the counter the file held after the previous kill (0: no file yet)
    int killsMidRun = 0;
    for (int kill = 0; kill < 200; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            FlushForever(temp.path(), fds[1]);
        }
        ::close(fds[1]);

        // Let it complete a random number of flushes (sometimes none), then wait a random
        // fraction of a flush so the kill lands anywhere inside the next one.
        const int reportsToWait = std::uniform_int_distribution<int>(0, 3)(rng);
        int lastReported = -1;
        for (int i = 0; i < reportsToWait; ++i) {
            int value = 0;
            ASSERT_EQ(::read(fds[0], &value, sizeof value), ssize_t(sizeof value)) << "child died early";
            lastReported = value;
        }
        ::usleep(std::uniform_int_distribution<int>(0, 1500)(rng));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited by itself with " << WEXITSTATUS(status);
        int value = 0;
        while (::read(fds[0], &value, sizeof value) == ssize_t(sizeof value)) lastReported = value;
        ::close(fds[0]);

        const int confirmed = lastReported >= 0 ? lastReported : onDisk;
        killsMidRun += lastReported >= 0 ? 1 : 0;

        testing::internal::CaptureStderr();
        PreferenceStore check(temp.path());
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_EQ(log, "") << "after kill " << kill;
        const int counter = check.GetInt("counter");
        ASSERT_TRUE(counter == confirmed || counter == confirmed + 1)
            << "after kill " << kill << ": file holds " << counter << ", last confirmed " << confirmed;
        if (counter > 0) {
            ASSERT_EQ(check.GetString("echo"), std::to_string(counter));
            ASSERT_EQ(check.GetString("pad").size(), std::size_t(2000 + (counter % 13) * 700));
        }
        onDisk = counter;
    }
    EXPECT_GT(onDisk, 200);       // flushes really happened between the kills
    EXPECT_GT(killsMidRun, 100);  // and most kills came after some completed flushes
}

}  // namespace
}  // namespace platform
