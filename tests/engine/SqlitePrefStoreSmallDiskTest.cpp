#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "PrefsTestFiles.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "support/LogCapture.h"
#include "support/SmallFileSystem.h"
#include "support/TempDir.h"

using engine::PrefBatch;
using engine::SqlitePrefStore;
using testing_support::LogCapture;
using testing_support::SmallFileSystem;

namespace {

// What a game session writes in one frame: a counter, and a record that grows, so the file needs
// new pages as it goes.
void PlayFrame(SqlitePrefStore& store, int frame) {
    PrefBatch batch(&store);
    store.SetInt("Balance", frame);
    store.SetInt("TotalRideCount", frame / 10);
    store.SetString("ride " + std::to_string(frame), std::string(200, 'r'));
}

std::string AllLines(const LogCapture& log) {
    std::string lines;
    for (const auto& line : log.Lines()) lines += line.text + "\n";
    return lines;
}

void ExpectFileHolds(const std::filesystem::path& path, const engine::PrefEntries& shown) {
    SqlitePrefStore reopened(path);
    EXPECT_TRUE(reopened.MovedAsideTo().empty());
    EXPECT_EQ(reopened.Entries(), shown);
}

}  // namespace

TEST(SqlitePrefStoreSmallDisk, AFullDiskIsToldRetriedAndOnceThereIsRoomTheFileHoldsWhatTheGameShowed) {
    SmallFileSystem disk("256k");
    if (!disk.Ready()) GTEST_SKIP() << disk.WhyNot();
    const std::filesystem::path path = disk / "prefs.sqlite3";
    LogCapture log;
    engine::PrefEntries shown;
    {
        SqlitePrefStore store(path);
        store.SetRetryInterval(std::chrono::seconds(0));
        int frame = 0;
        for (; frame < 20; ++frame) PlayFrame(store, frame);
        ASSERT_FALSE(store.SavingFails());

        disk.Fill(disk / "filler");
        for (; frame < 400 && !store.SavingFails(); ++frame) PlayFrame(store, frame);
        ASSERT_TRUE(store.SavingFails()) << "the disk never filled up";
        for (int more = 0; more < 50; ++more, ++frame) PlayFrame(store, frame);
        EXPECT_TRUE(store.SavingFails());
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1) << "one line for the whole time it fails";
        EXPECT_TRUE(log.Contains("PROGRESS IS NOT BEING SAVED"));

        std::filesystem::remove(disk / "filler");
        PlayFrame(store, frame++);
        EXPECT_FALSE(store.SavingFails());
        EXPECT_TRUE(log.Contains("holds every value again"));
        shown = store.Entries();
        EXPECT_EQ(store.GetInt("Balance", -1), frame - 1);
    }
    ExpectFileHolds(path, shown);
}

TEST(SqlitePrefStoreSmallDisk, ASaveOnAReadOnlyMediumIsReadToldAndWrittenOnceTheMediumTakesWritesAgain) {
    SmallFileSystem disk("1m");
    if (!disk.Ready()) GTEST_SKIP() << disk.WhyNot();
    const std::filesystem::path path = disk / "prefs.sqlite3";
    {
        SqlitePrefStore store(path);
        store.SetInt("Balance", 756);
        store.SetInt("CurLevel", 2);
    }
    ASSERT_TRUE(disk.SetReadOnly(true));
    LogCapture log;
    engine::PrefEntries shown;
    {
        SqlitePrefStore store(path);
        store.SetRetryInterval(std::chrono::seconds(0));
        EXPECT_TRUE(store.SavingFails());
        EXPECT_TRUE(store.MovedAsideTo().empty()) << "a read-only save is not damaged";
        EXPECT_EQ(store.GetInt("Balance", 0), 756) << "the player's progress is still shown\n" << AllLines(log);
        EXPECT_TRUE(log.Contains("PROGRESS WILL NOT BE SAVED"));
        PlayFrame(store, 800);
        EXPECT_TRUE(store.SavingFails());

        ASSERT_TRUE(disk.SetReadOnly(false));
        PlayFrame(store, 801);
        EXPECT_FALSE(store.SavingFails());
        shown = store.Entries();
    }
    ExpectFileHolds(path, shown);
    EXPECT_EQ(shown.at("CurLevel"), engine::PrefValue(2));
}

// Without the right to mount, a limit on the size of the files this process writes stands in for the
// full disk: past it, a write fails as it would on a full disk.
TEST(SqlitePrefStoreSmallDisk, AFileSizeLimitActsAsAFullDiskAndTheFileCatchesUpOnceItIsLifted) {
    testing_support::TempDir dir;
    const std::filesystem::path path = dir / "prefs.sqlite3";
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    // Past the limit the kernel would stop the process; it must see a failed write instead.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    sigaction(SIGXFSZ, &ignore, &previous);

    LogCapture log;
    engine::PrefEntries shown;
    {
        SqlitePrefStore store(path);
        store.SetRetryInterval(std::chrono::seconds(0));
        int frame = 0;
        for (; frame < 20; ++frame) PlayFrame(store, frame);
        rlimit limited = original;
        limited.rlim_cur = 96 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        for (; frame < 2000 && !store.SavingFails(); ++frame) PlayFrame(store, frame);
        const bool failed = store.SavingFails();
        for (int more = 0; more < 20; ++more, ++frame) PlayFrame(store, frame);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &original), 0);
        ASSERT_TRUE(failed) << "the limit never stopped a write";
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);

        PlayFrame(store, frame++);
        EXPECT_FALSE(store.SavingFails());
        shown = store.Entries();
    }
    sigaction(SIGXFSZ, &previous, nullptr);
    ExpectFileHolds(path, shown);
}
