#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "PrefsTestFiles.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "support/TempDir.h"

using engine::SqlitePrefStore;

namespace {

constexpr int32_t kMostWrites = 1000000;

std::string EntryKey(int round, int32_t i) {
    return "round " + std::to_string(round) + " entry " + std::to_string(i);
}

// In the child: writes until killed, reporting each write that returned through the pipe. Only plain work,
// and _exit, since a forked copy of a test program must not run the parent's exit handlers.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& path, int round, int reportFd) {
    SqlitePrefStore store(path);
    for (int32_t i = 0; i < kMostWrites; ++i) {
        store.SetInt("counter", i);
        store.SetString(EntryKey(round, i), std::to_string(i) + std::string(i % 50, '.'));
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
    }
    _exit(0);
}

// Returns the last write the child reported before it died, or -1.
int32_t RunAndKill(const std::filesystem::path& path, int round, int killAfter) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(path, round, fds[1]);
    }
    close(fds[1]);
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        close(fds[0]);
        return -1;
    }

    std::vector<char> reports;
    char buffer[4096];
    bool killed = false;
    for (;;) {
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        reports.insert(reports.end(), buffer, buffer + got);
        if (!killed && reports.size() / sizeof(int32_t) >= static_cast<size_t>(killAfter)) {
            kill(child, SIGKILL);  // while it is somewhere inside a later write
            killed = true;
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended on its own: " << status;

    const size_t complete = reports.size() / sizeof(int32_t);
    if (complete == 0) return -1;
    int32_t last;
    std::memcpy(&last, reports.data() + (complete - 1) * sizeof(int32_t), sizeof last);
    return last;
}

}  // namespace

TEST(SqlitePrefStoreKill, AWriterKilledMidLoopLeavesASoundFileWithEveryReturnedWrite) {
    testing_support::TempDir dir;
    const std::filesystem::path path = dir / "prefs.sqlite3";
    {
        SqlitePrefStore seed(path);
        seed.SetString("written before", "kept");
    }
    // Each round reopens what the previous kill left behind.
    const int killPoints[] = {1, 150, 900};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int32_t last = RunAndKill(path, round, killPoints[round]);
        ASSERT_GE(last, killPoints[round] - 1);

        EXPECT_EQ(prefs_test::Query(path, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        SqlitePrefStore reopened(path);
        ASSERT_TRUE(reopened.IsPersistent());
        EXPECT_TRUE(reopened.MovedAsideTo().empty());
        EXPECT_EQ(reopened.GetString("written before", ""), "kept");
        EXPECT_GE(reopened.GetInt("counter", -1), last);
        int missing = 0;
        for (int32_t i = 0; i <= last; ++i) {
            const std::string expected = std::to_string(i) + std::string(i % 50, '.');
            if (reopened.GetString(EntryKey(round, i), "") != expected) ++missing;
        }
        EXPECT_EQ(missing, 0) << "of " << last + 1 << " returned writes";
    }
}

// The store folds its log on a thread of its own. A copy of the process forked while that thread may
// be folding (the kill sweep forks the game after every commit) finds every lock free, goes on
// saving without the thread, keeps its log small and closes cleanly, never waiting on a thread it
// does not have.
TEST(SqlitePrefStoreKill, AForkedCopyOfAWritingStoreSavesOnAndClosesCleanly) {
    testing_support::TempDir dir;
    const std::filesystem::path path = dir / "prefs.sqlite3";
    SqlitePrefStore store(path);
    for (int round = 0; round < 20; ++round) {
        for (int32_t i = 0; i < 40; ++i) store.SetInt("counter", round * 1000 + i);
        const pid_t child = fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            for (int32_t i = 0; i < 200; ++i) store.SetInt("copy counter", i);
            std::error_code ignored;
            const bool small = std::filesystem::file_size(path.string() + "-wal", ignored) <= 300u * 1024u;
            store.~SqlitePrefStore();
            _exit(small ? 0 : 3);
        }
        int status = 0;
        // A copy stuck on a lock held at the fork would hang here; the test's timeout names it.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "round " << round << ", status " << status;
    }
    store.SetInt("counter", -1);
    SqlitePrefStore reopened(path);
    EXPECT_EQ(reopened.GetInt("counter", 0), -1);
    EXPECT_EQ(reopened.GetInt("copy counter", 0), 199);
}
