/*
 * Checks how a damaged preferences file is moved out of the way: the database and its -wal and
 * -shm companions are renamed together under a name stamped with the time. The tests pass a fixed
 * time, so the exact new name is known, and each works in its own temporary folder. They also
 * cover a name that is already taken and a file that does not exist.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "PrefsTestFiles.h"
#include "engine/prefs/SetAside.h"
#include "support/TempDir.h"

using namespace std::chrono;
using prefs_test::ReadBytes;
using prefs_test::WriteBytes;

namespace {
// sys_days counts from midnight UTC, so the expected stamp is the same in whatever time zone the
// test runs.
const system_clock::time_point kLastSecondOfJanuary = sys_days{year{2024} / January / 31} + 23h + 59min + 59s;
}

TEST(PrefsSetAside, TheStampIsUtcAndFitForFileNames) {
    EXPECT_EQ(engine::UtcStamp(kLastSecondOfJanuary), "20240131T235959Z");
}

TEST(PrefsSetAside, TheFileAndItsCompanionsMoveUnderOneNewName) {
    testing_support::TempDir dir;
    WriteBytes(dir / "prefs.sqlite3", "main");
    WriteBytes(dir / "prefs.sqlite3-wal", "log");
    WriteBytes(dir / "prefs.sqlite3-shm", "shared");

    const engine::SetAsideResult moved = engine::SetAside(dir / "prefs.sqlite3", kLastSecondOfJanuary);
    EXPECT_EQ(moved.error, "");
    const std::filesystem::path aside = dir / "prefs.sqlite3.corrupt-20240131T235959Z";
    EXPECT_EQ(moved.aside, aside);
    EXPECT_EQ(moved.companions, (std::vector<std::string>{"-wal", "-shm"}));
    EXPECT_EQ(ReadBytes(aside), "main");
    EXPECT_EQ(ReadBytes(aside.string() + "-wal"), "log");
    EXPECT_EQ(ReadBytes(aside.string() + "-shm"), "shared");
    // Three files went in and three remain, so nothing was left behind under the old name.
    EXPECT_EQ(prefs_test::FilesIn(dir.Path()).size(), 3u);
}

TEST(PrefsSetAside, ATakenNameGetsACounterAndIsLeftUntouched) {
    testing_support::TempDir dir;
    const std::string stamp = "prefs.sqlite3.corrupt-20240131T235959Z";
    WriteBytes(dir / "prefs.sqlite3", "third");
    WriteBytes(dir / stamp, "first");
    WriteBytes(dir / (stamp + "-2-wal"), "second's log");  // a companion's name counts as taken too

    const engine::SetAsideResult moved = engine::SetAside(dir / "prefs.sqlite3", kLastSecondOfJanuary);
    EXPECT_EQ(moved.error, "");
    // The plain name is taken, and -2 is ruled out by its -wal file alone, so the counter, which
    // starts at 2, ends at 3.
    EXPECT_EQ(moved.aside, dir / (stamp + "-3"));
    EXPECT_EQ(ReadBytes(dir / (stamp + "-3")), "third");
    EXPECT_EQ(ReadBytes(dir / stamp), "first");
    EXPECT_EQ(ReadBytes(dir / (stamp + "-2-wal")), "second's log");
}

TEST(PrefsSetAside, AMissingFileIsAnErrorThatNamesTheTarget) {
    testing_support::TempDir dir;
    const engine::SetAsideResult moved = engine::SetAside(dir / "prefs.sqlite3", kLastSecondOfJanuary);
    EXPECT_TRUE(moved.aside.empty());
    EXPECT_NE(moved.error.find("prefs.sqlite3.corrupt-20240131T235959Z"), std::string::npos) << moved.error;
}
