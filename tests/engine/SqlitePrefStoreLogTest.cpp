#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "PrefsTestFiles.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "support/TempDir.h"

using engine::SqlitePrefStore;
using prefs_test::Eventually;
using prefs_test::Query;
using prefs_test::ReadBytes;

namespace {

// The log is folded by the store's thread once its pages hold this many bytes.
constexpr int kFoldThreadLogBytes = 128 * 1024;
constexpr std::uintmax_t kMostLogBytes = 300 * 1024;
constexpr int kLogHeaderBytes = 32;
constexpr int kFrameHeaderBytes = 24;

std::uintmax_t SizeOf(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// How often the log has started over: the count its header keeps (bytes 12 to 15, big-endian).
uint32_t LogRestarts(const std::filesystem::path& wal) {
    const std::string header = ReadBytes(wal).substr(0, kLogHeaderBytes);
    if (header.size() < 16) return 0;
    uint32_t count = 0;
    for (int i = 12; i < 16; ++i) count = count << 8 | static_cast<unsigned char>(header[i]);
    return count;
}

// The pages in a log that has not started over yet (one written over in place keeps its length).
int LogFrames(const std::filesystem::path& wal, int pageSize) {
    const std::uintmax_t size = SizeOf(wal);
    if (size <= static_cast<std::uintmax_t>(kLogHeaderBytes)) return 0;
    return static_cast<int>((size - kLogHeaderBytes) /
                            static_cast<std::uintmax_t>(pageSize + kFrameHeaderBytes));
}

// A save as the store made them before its pages were 512 bytes: SQLite's default 4 KB pages, then
// 1 KB ones.
void MakeSaveWithPages(const std::filesystem::path& path, int pageSize) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql = "PRAGMA page_size=" + std::to_string(pageSize) +
                            "; PRAGMA journal_mode=WAL;"
                            "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
                            "('int','float','string')), "
                            "value NOT NULL) WITHOUT ROWID;"
                            "CREATE TABLE meta(key TEXT PRIMARY KEY, value NOT NULL) WITHOUT ROWID;"
                            "INSERT INTO meta(key, value) VALUES('schema_version', 1);"
                            "INSERT INTO prefs(key, type, value) VALUES('written before', 'string', 'kept');";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

struct LogCase {
    const char* name;
    int madeWithPages;  // 0: a fresh save, made by the store
    int pageSize;       // what the save then has
};

class SqlitePrefStoreLog : public ::testing::TestWithParam<LogCase> {
protected:
    void SetUp() override {
        if (GetParam().madeWithPages != 0) MakeSaveWithPages(path, GetParam().madeWithPages);
    }

    testing_support::TempDir dir;
    std::filesystem::path path = dir / "prefs.sqlite3";
    std::filesystem::path wal = path.string() + "-wal";
};

}  // namespace

TEST_P(SqlitePrefStoreLog, TheSaveKeepsItsPageSizeAndBackToBackCommitsKeepTheLogWithinItsBound) {
    std::uintmax_t longest = 0;
    {
        SqlitePrefStore store(path);
        ASSERT_TRUE(store.IsPersistent());
        // Commits with no pause between them leave the store's thread no quiet moment to fold in.
        for (int32_t i = 0; i < 1500; ++i) {
            store.SetInt("counter", i);
            if (i % 7 == 0) store.SetString("entry " + std::to_string(i % 30), std::string(60, 'v'));
            longest = std::max(longest, SizeOf(wal));
        }
    }
    EXPECT_LE(longest, kMostLogBytes);
    EXPECT_GT(longest, 0u);
    EXPECT_EQ(Query(path, "PRAGMA page_size"), std::vector<std::string>{std::to_string(GetParam().pageSize)});
    EXPECT_EQ(Query(path, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    SqlitePrefStore reopened(path);
    EXPECT_EQ(reopened.GetInt("counter", -1), 1499);
    EXPECT_EQ(reopened.GetString("entry 21", ""), std::string(60, 'v'));
    if (GetParam().madeWithPages != 0) {
        EXPECT_EQ(reopened.GetString("written before", ""), "kept");
    }
}

// The thread is woken by the commit that makes the log long, not before, and folds the log back and
// starts it over with no commit after it.
TEST_P(SqlitePrefStoreLog, TheFoldThreadStartsTheLogOverOnceItCrossesItsLengthWithNoCommitAfter) {
    const int foldAt = kFoldThreadLogBytes / GetParam().pageSize;
    int32_t last = 0;
    {
        SqlitePrefStore store(path);
        ASSERT_TRUE(store.IsPersistent());
        const uint32_t restarts = LogRestarts(wal);
        while (LogFrames(wal, GetParam().pageSize) < foldAt - 4) store.SetInt("counter", ++last);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(LogRestarts(wal), restarts) << "folded before the log was long";

        while (LogFrames(wal, GetParam().pageSize) < foldAt) store.SetInt("counter", ++last);
        EXPECT_TRUE(Eventually([&] { return LogRestarts(wal) != restarts; }))
            << "the log was never started over; it holds " << LogFrames(wal, GetParam().pageSize) << " pages";
        EXPECT_EQ(Query(path, "SELECT value FROM prefs WHERE key = 'counter'"),
                  std::vector<std::string>{std::to_string(last)});

        // Writing on after the fold, over the log's first pages.
        store.SetInt("counter", ++last);
    }
    SqlitePrefStore reopened(path);
    EXPECT_EQ(reopened.GetInt("counter", -1), last);
}

INSTANTIATE_TEST_SUITE_P(Saves, SqlitePrefStoreLog,
                         ::testing::Values(LogCase{"Fresh", 0, 512},
                                           LogCase{"MadeWithOneKilobytePages", 1024, 1024},
                                           LogCase{"MadeWithFourKilobytePages", 4096, 4096}),
                         [](const ::testing::TestParamInfo<LogCase>& param) {
                             return std::string(param.param.name);
                         });
