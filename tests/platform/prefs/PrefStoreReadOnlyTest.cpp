// A folder that cannot be written at start (read-only, or a disk already full) with a store file
// in it: the stored progress is read and shows, an error line says changes will not be kept,
// flush() answers false, and the file is left as it was.
//
// Root writes through file modes, so the folder is made unwritable in ways that hold for root
// too: the file system's immutable flag (skipped where the file system or the user may not set
// it), and a file-size limit of 0 (RLIMIT_FSIZE: every write fails as on a full disk). Each store
// opens in a child process, which the limit then binds alone.

#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefsTestFolder.h"
#include "platform/services/Log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace qf {
namespace {

namespace fs = std::filesystem;

// What the child saw, as one line the parent compares.
std::string openUnwritable(const fs::path& folder) {
    Log log;
    log.setEcho(false);
    auto store = PrefStore::open(folder, log);
    std::string seen =
        "Task1=" + std::to_string(store->getInt("Task1")) + " Name=" + store->getString("PlayerName");
    store->setInt("Task2", 1);
    seen += " Task2=" + std::to_string(store->getInt("Task2"));
    seen += std::string(" flush=") + (store->flush() ? "true" : "false");
    int errors = 0;
    for (const LogLine& line : log.lines()) {
        if (line.level != LogLevel::Error) continue;
        ++errors;
        if (line.text.find("will not be kept") != std::string::npos &&
            line.text.find(folder.string()) != std::string::npos)
            seen += " told";
    }
    return seen + " errors=" + std::to_string(errors);
}

// Runs openUnwritable in a child process (after `prepare`, there) and returns its line.
std::string inChild(const fs::path& folder, const std::function<void()>& prepare) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        prepare();
        std::string seen = openUnwritable(folder);
        _exit(write(fds[1], seen.data(), seen.size()) == static_cast<ssize_t>(seen.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string seen;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        seen.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return seen;
}

// Sets or clears the immutable flag of `folder`; false where that is not allowed.
bool setImmutable(const fs::path& folder, bool on) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
}

class PrefStoreReadOnlyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log log;
        auto store = PrefStore::open(folder_.path(), log);
        store->setInt("Task1", 1);
        store->setString("PlayerName", "Ada");
        ASSERT_TRUE(store->flush());
    }

    // The file holds the progress of before the run, and nothing of it.
    void expectFileUnchanged() {
        EXPECT_EQ(test::valueOnDisk(folder_.file(), "Task1"), "1");
        EXPECT_EQ(test::valueOnDisk(folder_.file(), "PlayerName"), "Ada");
        EXPECT_EQ(test::valueOnDisk(folder_.file(), "Task2"), std::nullopt);
    }

    test::PrefsTestFolder folder_;
};

const std::string progressShownNotKept = "Task1=1 Name=Ada Task2=1 flush=false told errors=1";

TEST_F(PrefStoreReadOnlyTest, DiskFullAtStartShowsTheStoredProgress) {
    std::string seen = inChild(folder_.path(), [] {
        signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG instead
        rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
    });
    EXPECT_EQ(seen, progressShownNotKept);
    expectFileUnchanged();
}

TEST_F(PrefStoreReadOnlyTest, ReadOnlyFolderShowsTheStoredProgress) {
    if (!setImmutable(folder_.path(), true))
        GTEST_SKIP() << "the file system's immutable flag cannot be set here";
    std::string seen = inChild(folder_.path(), [] {});
    setImmutable(folder_.path(), false);
    EXPECT_EQ(seen, progressShownNotKept);
    expectFileUnchanged();
}

} // namespace
} // namespace qf
