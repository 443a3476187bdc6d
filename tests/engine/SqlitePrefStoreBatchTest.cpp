/*
 * Checks how batched writes to the SQLite-backed store reach its file. The tests keep two views
 * apart: the store answers from memory, while Stored, SizeOf and Query look at the file by its
 * path, so a value can be visible in one and not yet in the other. Batches are scoped objects, so
 * the closing brace of the outermost one is the moment of the commit, and expectations are placed
 * before and after that brace.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PrefsTestFiles.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::PrefBatch;
using engine::SqlitePrefStore;
using prefs_test::Query;
using prefs_test::WriteLock;
using testing_support::LogCapture;

namespace {

std::vector<std::string> Stored(const std::filesystem::path& path) {
    return Query(path, "SELECT key || '=' || value FROM prefs ORDER BY key");
}

// A missing file and an empty one both give 0, which is why the last test asks exists() when it
// means that the log is gone.
std::uintmax_t SizeOf(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

class SqlitePrefStoreBatch : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    std::filesystem::path path = dir / "prefs.sqlite3";
};

}  // namespace

TEST_F(SqlitePrefStoreBatch, WritesOfOneBatchReachTheFileTogetherWhenTheOutermostBatchEnds) {
    SqlitePrefStore store(path);
    store.SetInt("Balance", 100);
    int commits = 0;
    SqlitePrefStore::SetAfterEachCommit([&] { ++commits; });
    {
        PrefBatch frame(&store);
        store.SetInt("Balance", 55);
        store.SetInt("CashierLevel", 1);
        {
            PrefBatch inner(&store);
            store.SetString("LastCash", "0");
        }
        // Until the frame ends, the file still holds the state before the purchase.
        EXPECT_EQ(Stored(path), std::vector<std::string>{"Balance=100"});
        EXPECT_EQ(store.GetInt("Balance", 0), 55);
    }
    // The hook is static and its lambda holds a reference to the local commits, so it is cleared
    // before that variable goes away and other tests commit.
    SqlitePrefStore::SetAfterEachCommit({});
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(Stored(path), (std::vector<std::string>{"Balance=55", "CashierLevel=1", "LastCash=0"}));
}

TEST_F(SqlitePrefStoreBatch, AClearAndTheWritesAfterItInOneBatchLandAsOne) {
    SqlitePrefStore store(path);
    store.SetInt("old", 1);
    {
        PrefBatch frame(&store);
        store.DeleteAll();
        store.SetInt("new", 2);
        EXPECT_EQ(Stored(path), std::vector<std::string>{"old=1"});
    }
    EXPECT_EQ(Stored(path), std::vector<std::string>{"new=2"});
}

TEST_F(SqlitePrefStoreBatch, AFailedCommitIsToldKeptWholeAndRetriedUntilItGoesThrough) {
    LogCapture log;
    SqlitePrefStore store(path);
    store.SetRetryInterval(std::chrono::seconds(0));
    store.SetInt("Balance", 100);
    {
        // Declared before the batch, so destroyed after it: the batch commits while the lock is
        // still held, and that commit fails.
        WriteLock lock(path);
        PrefBatch frame(&store);
        store.SetInt("Balance", 55);
        store.SetInt("CashierLevel", 1);
    }
    EXPECT_TRUE(store.SavingFails());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("\"Balance\"")) << "the line names what could not be saved";
    EXPECT_EQ(Stored(path), std::vector<std::string>{"Balance=100"}) << "nothing of the failed batch";

    // A frame that writes nothing still tries again.
    { PrefBatch frame(&store); }
    EXPECT_FALSE(store.SavingFails());
    EXPECT_EQ(Stored(path), (std::vector<std::string>{"Balance=55", "CashierLevel=1"}));
    // Still one error: the recovery is reported, but not at Error level.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("holds every value again"));
}

TEST_F(SqlitePrefStoreBatch, TheWriteAheadLogStaysSmallIsFoldedBackWhenIdleAndIsGoneAfterClosing) {
    const std::filesystem::path wal = path.string() + "-wal";
    {
        SqlitePrefStore store(path);
        // With an hour to wait, idle folding stays out of the loop, so the size limit below tests
        // the folding done while commits keep coming.
        store.SetIdleCheckpoint(std::chrono::hours(1));
        // i % 20 gives only 20 entry keys, so with Balance the save ends at 21 rows however many
        // batches run; the last batch, i = 499, leaves Balance at 499.
        for (int i = 0; i < 500; ++i) {
            PrefBatch frame(&store);
            store.SetInt("Balance", i);
            store.SetString("entry " + std::to_string(i % 20), std::string(40, 'v'));
        }
        // 500 commits on a save of a few pages: the log was 1.7 MB when nothing folded it back.
        EXPECT_LE(SizeOf(wal), 300u * 1024u);
        EXPECT_GT(SizeOf(wal), 0u);

        // The store's thread empties it: idle frames go on until it has.
        store.SetIdleCheckpoint(std::chrono::seconds(0));
        prefs_test::Eventually([&] {
            PrefBatch idleFrame(&store);
            return SizeOf(wal) == 0u;
        });
        EXPECT_EQ(SizeOf(wal), 0u);
        EXPECT_EQ(Query(path, "SELECT value FROM prefs WHERE key = 'Balance'"),
                  std::vector<std::string>{"499"});
    }
    EXPECT_FALSE(std::filesystem::exists(wal));
    SqlitePrefStore reopened(path);
    EXPECT_EQ(reopened.GetInt("Balance", 0), 499);
}
