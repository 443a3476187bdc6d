#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "PrefsTestFiles.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "support/TempDir.h"

using engine::PrefBatch;
using engine::SqlitePrefStore;
using prefs_test::Eventually;
using prefs_test::Query;

namespace {

std::uintmax_t SizeOf(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

std::string Key(int i) {
    return "entry " + std::to_string(i % 40);
}

}  // namespace

// The game's commits and the store's thread meet on the real file: folds asked as the log grows,
// the log emptied at every quiet frame, commits of one entry and of frames of several, with pauses
// of every length between them so that commits land before, during and after each fold. Nothing
// waits on the other for ever, and the file ends holding every last value.
TEST(SqlitePrefStoreFoldStress, CommitsWhileTheThreadFoldsAndEmptiesTheLogLoseNothingAndNeverHang) {
    testing_support::TempDir dir;
    const std::filesystem::path path = dir / "prefs.sqlite3";
    std::vector<int32_t> last(40, -1);
    {
        SqlitePrefStore store(path);
        store.SetIdleCheckpoint(std::chrono::seconds(0));
        for (int32_t i = 0; i < 2500; ++i) {
            if (i % 3 == 0) {
                store.SetInt(Key(i), i);
                last[i % 40] = i;
            } else {
                PrefBatch frame(&store);
                for (int32_t k = i; k < i + 1 + i % 3; ++k) {
                    store.SetInt(Key(k), k);
                    last[k % 40] = k;
                }
            }
            { PrefBatch quietFrame(&store); }  // asks for the log to be emptied, or looks at the answer
            if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::microseconds(i % 7 * 300));
        }
        EXPECT_FALSE(store.SavingFails());
        EXPECT_TRUE(Eventually([&] {
            PrefBatch quietFrame(&store);
            return SizeOf(path.string() + "-wal") == 0u;
        })) << "the log was never emptied once the writes stopped";
    }
    EXPECT_EQ(Query(path, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    SqlitePrefStore reopened(path);
    for (int k = 0; k < 40; ++k) EXPECT_EQ(reopened.GetInt(Key(k), -2), last[k]) << Key(k);
}

// Closing while the thread empties the log: the close waits for it or leaves it, and the save is one
// whole file afterwards.
TEST(SqlitePrefStoreFoldStress, ClosingWhileTheLogIsBeingEmptiedKeepsEveryWrite) {
    testing_support::TempDir dir;
    const std::filesystem::path path = dir / "prefs.sqlite3";
    for (int32_t round = 0; round < 30; ++round) {
        {
            SqlitePrefStore store(path);
            store.SetIdleCheckpoint(std::chrono::seconds(0));
            for (int32_t i = 0; i < 40; ++i) store.SetInt("counter", round * 100 + i);
            { PrefBatch quietFrame(&store); }
            if (round % 2 == 0) store.SetInt("counter", round * 100 + 99);  // during the emptying
        }
        EXPECT_FALSE(std::filesystem::exists(path.string() + "-wal")) << "round " << round;
        SqlitePrefStore reopened(path);
        EXPECT_EQ(reopened.GetInt("counter", -1), round * 100 + (round % 2 == 0 ? 99 : 39));
    }
}
