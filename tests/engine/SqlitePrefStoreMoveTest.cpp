#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "engine/prefs/SqlitePrefStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::PrefBatch;
using engine::SqlitePrefStore;
using testing_support::LogCapture;

namespace {

// One way the save leaves its path while the game runs, done by another program.
struct MoveCase {
    const char* name;
    std::function<void(const std::filesystem::path& root, const std::filesystem::path& save)> move;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

void PutAnotherSaveAt(const std::filesystem::path& root, const std::filesystem::path& save) {
    const std::filesystem::path other = root / "other.sqlite3";
    { SqlitePrefStore(other).SetInt("other", 9); }
    std::filesystem::rename(other, save);
}

class SqlitePrefStoreMove : public ::testing::TestWithParam<MoveCase> {
protected:
    testing_support::TempDir dir;
    std::filesystem::path path = dir / "data" / "cabyard" / "prefs.sqlite3";
};

const MoveCase kMoves[] = {
    {"FileRenamed", [](auto& root, auto& save) { std::filesystem::rename(save, root / "renamed.sqlite3"); }},
    {"FileRemoved", [](auto&, auto& save) { std::filesystem::remove(save); }},
    {"FolderRemoved", [](auto&, auto& save) { std::filesystem::remove_all(save.parent_path()); }},
    {"FolderRenamed",
     [](auto& root, auto& save) { std::filesystem::rename(save.parent_path(), root / "moved"); }},
    {"FolderAboveRenamed", [](auto& root, auto&) { std::filesystem::rename(root / "data", root / "moved"); }},
    {"AnotherFilePutInItsPlace", PutAnotherSaveAt},
};

}  // namespace

// The write right after the change lands in a file no longer at the path: it is told, naming the key,
// and a file at the path gets everything in memory.
TEST_P(SqlitePrefStoreMove, TheFirstWriteAfterTheSaveLeftItsPathIsToldAndReachesANewFileThere) {
    LogCapture log;
    {
        SqlitePrefStore store(path);
        store.SetInt("before", 1);
        store.SetInt("before", 2);  // a commit after the first, when nothing looks at the path itself
        GetParam().move(dir.Path(), path);
        store.SetInt("after", 3);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("\"after\""));
        EXPECT_TRUE(log.Contains("removed or moved away"));
        store.SetInt("later", 4);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1) << "the new file is watched in turn";
    }
    SqlitePrefStore reopened(path);
    EXPECT_EQ(reopened.GetInt("before", 0), 2);
    EXPECT_EQ(reopened.GetInt("after", 0), 3);
    EXPECT_EQ(reopened.GetInt("later", 0), 4);
    EXPECT_FALSE(reopened.HasKey("other"));
}

// With no write after the change, the next frame notices it and writes the file again.
TEST_P(SqlitePrefStoreMove, AFrameWithNoWriteNoticesTheSaveLeftItsPath) {
    LogCapture log;
    SqlitePrefStore store(path);
    store.SetInt("before", 1);
    store.SetInt("before", 2);
    GetParam().move(dir.Path(), path);
    { PrefBatch quietFrame(&store); }
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("after the last save"));
    SqlitePrefStore reader(path);
    EXPECT_EQ(reader.GetInt("before", 0), 2);
}

// Closing the game right after the change, with no frame between, still leaves a file at the path.
TEST_P(SqlitePrefStoreMove, ClosingRightAfterTheSaveLeftItsPathWritesItThere) {
    LogCapture log;
    {
        SqlitePrefStore store(path);
        store.SetInt("before", 1);
        store.SetInt("before", 2);
        GetParam().move(dir.Path(), path);
    }
    EXPECT_TRUE(log.Contains("removed or moved away"));
    SqlitePrefStore reopened(path);
    EXPECT_EQ(reopened.GetInt("before", 0), 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, SqlitePrefStoreMove, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<MoveCase>& param) {
                             return std::string(param.param.name);
                         });

// A forked copy looks at the path itself and leaves what the system told of the path to the original:
// both notice the same removal.
TEST(SqlitePrefStoreMoveFork, AForkedCopyAndTheOriginalEachNoticeTheSaveRemoved) {
    testing_support::TempDir dir;
    const std::filesystem::path path = dir / "prefs.sqlite3";
    LogCapture log;
    SqlitePrefStore store(path);
    store.SetInt("before", 1);
    store.SetInt("before", 2);
    std::filesystem::remove(path);
    const pid_t child = fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        store.SetInt("copy", 5);
        const bool noticed = log.Contains("\"copy\"");
        store.~SqlitePrefStore();
        _exit(noticed ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy did not notice: " << status;
    // The copy wrote a new file at the path; the original's file is still the removed one.
    store.SetInt("after", 3);
    EXPECT_TRUE(log.Contains("\"after\""));
    SqlitePrefStore reopened(path);
    EXPECT_EQ(reopened.GetInt("before", 0), 2);
    EXPECT_EQ(reopened.GetInt("after", 0), 3);
}
