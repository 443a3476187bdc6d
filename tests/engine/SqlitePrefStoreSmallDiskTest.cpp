#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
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

// Plays until `runOut` leaves no room and saving fails, plays on, gives the room back, plays one more
// frame: the failure is told once, and then the file holds what the game showed.
void PlayThroughARunOutOfRoom(const std::filesystem::path& path, const std::function<void()>& runOut,
                              const std::function<void()>& giveBack) {
    LogCapture log;
    engine::PrefEntries shown;
    {
        SqlitePrefStore store(path);
        store.SetRetryInterval(std::chrono::seconds(0));
        int frame = 0;
        for (; frame < 20; ++frame) PlayFrame(store, frame);
        ASSERT_FALSE(store.SavingFails());

        runOut();
        for (; frame < 2000 && !store.SavingFails(); ++frame) PlayFrame(store, frame);
        const bool failed = store.SavingFails();
        for (int more = 0; more < 50; ++more, ++frame) PlayFrame(store, frame);
        const bool stillFailing = store.SavingFails();
        giveBack();
        ASSERT_TRUE(failed) << "there was always room";
        EXPECT_TRUE(stillFailing);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1) << "one line for the whole time it fails";
        EXPECT_TRUE(log.Contains("PROGRESS IS NOT BEING SAVED"));

        PlayFrame(store, frame++);
        EXPECT_FALSE(store.SavingFails());
        EXPECT_TRUE(log.Contains("holds every value again"));
        shown = store.Entries();
        EXPECT_EQ(store.GetInt("Balance", -1), frame - 1);
    }
    ExpectFileHolds(path, shown);
}

}  // namespace

TEST(SqlitePrefStoreSmallDisk, AFullDiskIsToldRetriedAndOnceThereIsRoomTheFileHoldsWhatTheGameShowed) {
    SmallFileSystem disk("256k");
    if (!disk.Ready()) GTEST_SKIP() << disk.WhyNot();
    PlayThroughARunOutOfRoom(
        disk / "prefs.sqlite3", [&] { disk.Fill(disk / "filler"); },
        [&] { std::filesystem::remove(disk / "filler"); });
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
        EXPECT_EQ(store.GetInt("Balance", 0), 756) << "the player's progress is still shown\n"
                                                   << AllLines(log);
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

    PlayThroughARunOutOfRoom(
        path,
        [&] {
            rlimit limited = original;
            limited.rlim_cur = 96 * 1024;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        },
        [&] { ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &original), 0); });
    sigaction(SIGXFSZ, &previous, nullptr);
}
