#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PrefsSnapshot.h"
#include "app/Options.h"
#include "app/Program.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// The game played by the autopilot is killed with SIGKILL right after every commit its save store
// makes: the process that made the commit dies there, a copy of it (forked at that moment, waiting)
// carries the session on once the test has reopened what the dead one left. Each reopened save must be
// the game exactly as a frame left it, never a purchase without its price or a level step half done.
namespace {

// One commit as the dying process reports it, just before it is killed.
struct CommitReport {
    int32_t number = 0;
    int32_t pid = 0;
    int32_t inFrame = 0;  // the commit happened while the world was inside a frame
    std::string entries;  // what the game held, serialized
};

bool ReadAll(int fd, void* data, size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(fd, bytes, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = write(fd, bytes, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

bool ReadReport(int fd, CommitReport& report) {
    uint32_t size = 0;
    if (!ReadAll(fd, &report.number, sizeof report.number) || !ReadAll(fd, &report.pid, sizeof report.pid) ||
        !ReadAll(fd, &report.inFrame, sizeof report.inFrame) || !ReadAll(fd, &size, sizeof size))
        return false;
    report.entries.resize(size);
    return ReadAll(fd, report.entries.data(), size);
}

// In the session's process, after every commit: report, then fork; the process that committed is killed
// on the spot, its copy waits for the test's word to go on.
void ReportAndDie(int reportFd, int goFd, int32_t& number) {
    ++number;
    const auto* store = dynamic_cast<const engine::SqlitePrefStore*>(engine::Prefs::Current());
    const engine::World* world = engine::World::Current();
    const std::string entries = store ? prefs_test::Serialize(store->Entries()) : std::string();
    const int32_t pid = getpid();
    const int32_t inFrame = world && world->InFrame() ? 1 : 0;
    const auto size = static_cast<uint32_t>(entries.size());
    if (!WriteAll(reportFd, &number, sizeof number) || !WriteAll(reportFd, &pid, sizeof pid) ||
        !WriteAll(reportFd, &inFrame, sizeof inFrame) || !WriteAll(reportFd, &size, sizeof size) ||
        !WriteAll(reportFd, entries.data(), entries.size()))
        _exit(3);
    const pid_t next = fork();
    if (next < 0) _exit(4);
    if (next > 0) {
        raise(SIGKILL);
        _exit(5);
    }
    char go = 0;
    if (!ReadAll(goFd, &go, 1)) _exit(0);
}

[[noreturn]] void PlaySession(const std::filesystem::path& save, double seconds, int reportFd, int goFd) {
    int32_t number = 0;
    engine::SqlitePrefStore::SetAfterEachCommit([&] { ReportAndDie(reportFd, goFd, number); });
    std::vector<std::string> args = {"--headless", "--autopilot", "--seconds", std::to_string(seconds),
                                     "--prefs",    save.string()};
    app::ParseResult parsed = app::ParseOptions(args);
    std::stringstream in, out;
    int code = 6;
    {
        testing_support::LogCapture quiet;  // the session's own lines are not the test's
        app::Program program(parsed.options, in, out);
        code = program.Run();
    }
    engine::SqlitePrefStore::SetAfterEachCommit({});
    close(reportFd);
    _exit(code);
}

struct SweepFigures {
    int killPoints = 0;
    int halfDone = 0;         // reopened saves that are not the game as a frame left it
    int multiKeyCommits = 0;  // commits that wrote several keys at once: one operation each
    std::set<std::string> keysWrittenTogether;
    std::string commitLines;  // the keys each commit changed
};

}  // namespace

TEST(SaveKillSweep, EverySaveLeftByAKillRightAfterACommitIsTheGameAsAFrameLeftIt) {
    testing_support::TempDir dir;
    const std::filesystem::path save = dir / "prefs.sqlite3";
    // Orphaned copies of the session come back to this process, so it can wait for each one.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    int report[2], go[2];
    ASSERT_EQ(pipe(report), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        close(report[0]);
        close(go[1]);
        PlaySession(save, 280.0, report[1], go[0]);
    }
    close(report[1]);
    close(go[0]);

    SweepFigures figures;
    std::string previous;
    CommitReport commit;
    while (ReadReport(report[0], commit)) {
        SCOPED_TRACE("commit " + std::to_string(commit.number));
        int status = 0;
        ASSERT_EQ(waitpid(commit.pid, &status, 0), commit.pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        ++figures.killPoints;

        // What a restart would find: the file and its log as the killed process left them.
        const std::filesystem::path copy = dir / ("after-" + std::to_string(commit.number) + ".sqlite3");
        std::filesystem::copy_file(save, copy);
        if (std::filesystem::exists(save.string() + "-wal"))
            std::filesystem::copy_file(save.string() + "-wal", copy.string() + "-wal");
        bool whole = false;
        {
            testing_support::LogCapture log;
            engine::SqlitePrefStore reopened(copy);
            whole = reopened.IsPersistent() && reopened.MovedAsideTo().empty() &&
                    log.CountLevel(engine::LogLevel::Error) == 0 && !commit.inFrame &&
                    (commit.entries.empty() || prefs_test::Serialize(reopened.Entries()) == commit.entries);
        }
        if (!whole) ++figures.halfDone;
        EXPECT_TRUE(whole) << (commit.inFrame ? "committed in the middle of a frame" : "the file differs");
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(copy.string() + suffix);

        const std::vector<std::string> changed = prefs_test::ChangedKeys(previous, commit.entries);
        std::string names;
        for (const auto& key : changed) names += " " + key;
        figures.commitLines += "  commit " + std::to_string(commit.number) + ":" + names + "\n";
        if (changed.size() > 1) {
            ++figures.multiKeyCommits;
            for (const auto& key : changed) figures.keysWrittenTogether.insert(key);
        }
        previous = commit.entries;
        const char word = 'g';
        ASSERT_TRUE(WriteAll(go[1], &word, 1));
    }
    close(go[1]);
    close(report[0]);
    // The last copy ends the session itself.
    int status = 0;
    while (waitpid(-1, &status, 0) > 0) {
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);

    std::string keys;
    for (const auto& key : figures.keysWrittenTogether) keys += " " + key;
    std::printf(
        "kill sweep: %d kill points, %d commits writing several keys (one operation each), %d half-done "
        "saves\n"
        "keys written together:%s\n%s",
        figures.killPoints, figures.multiKeyCommits, figures.halfDone, keys.c_str(),
        figures.commitLines.c_str());
    EXPECT_GT(figures.killPoints, 20);
    EXPECT_GT(figures.multiKeyCommits, 5);
    EXPECT_EQ(figures.halfDone, 0);
    // The operations the session went through, each seen as one commit.
    for (const char* key : {"Balance", "CurLevel", "TutorialState", "TotalRideCount"})
        EXPECT_TRUE(figures.keysWrittenTogether.count(key)) << key;
}
