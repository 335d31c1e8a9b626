// A child process writes and flushes in a loop and is killed with SIGKILL at random moments; every
// value it reported flushed must be in the file afterwards, and the file must open cleanly.

#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefsTestFolder.h"
#include "platform/services/Log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

namespace qf {
namespace {

constexpr int window = 50; // string keys the child cycles through

std::string windowKey(int n) {
    return "s" + std::to_string(n % window);
}

// Each flush holds "n", "twice" = 2n and windowKey(n) = n, so a torn commit shows.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& folder, int reportFd) {
    Log log;
    log.setEcho(false);
    auto store = PrefStore::open(folder, log);
    for (int n = store->getInt("n") + 1;; ++n) {
        store->setString(windowKey(n), std::to_string(n));
        store->setInt("n", n);
        store->setInt("twice", 2 * n);
        if (!store->flush() || write(reportFd, &n, sizeof n) != sizeof n) _exit(2);
        store->setInt("unflushed", n); // may or may not survive; must not tear anything
    }
}

int lastReported(int readFd) {
    int last = 0;
    for (int n = 0; read(readFd, &n, sizeof n) == sizeof n;) last = n;
    return last;
}

TEST(PrefStoreCrashTest, FlushedWritesSurviveKill9) {
    test::PrefsTestFolder folder;
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int previous = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(folder.path(), fds[1]);
        }
        close(fds[1]);
        int first = 0;
        ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first))
            << "child never flushed";
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;
        int reported = std::max(first, lastReported(fds[0]));
        close(fds[0]);

        Log log;
        auto store = PrefStore::open(folder.path(), log);
        EXPECT_FALSE(log.contains(LogLevel::Error, ""));
        int n = store->getInt("n");
        // The flush after the last report may have landed too.
        EXPECT_TRUE(n == reported || n == reported + 1) << "n " << n << ", reported " << reported;
        EXPECT_GT(n, previous);
        EXPECT_EQ(store->getInt("twice"), 2 * n);
        for (int j = std::max(1, n - window + 1); j <= n; ++j) {
            EXPECT_EQ(store->getString(windowKey(j)), std::to_string(j));
        }
        previous = n;
    }
}

} // namespace
} // namespace qf
