/*
 * Checks that the store ends up usable whatever it finds at its path, and that values survive a
 * failed write. The parameterized test takes the bytes of a bad file from a generator, puts them
 * at the real path, opens a store there, and then looks at the renamed original, the log and a
 * second opening. The other tests cover single situations such as a locked or deleted file, a
 * folder in the way or an extra table. Where a save is reopened, the first store sits in an inner
 * block, so the second one sees only what the closed store left on disk.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PrefsTestFiles.h"
#include "engine/prefs/SaveFileProbe.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::SqlitePrefStore;
using prefs_test::Query;
using prefs_test::ReadBytes;
using prefs_test::WriteBytes;
using prefs_test::WriteLock;
using testing_support::LogCapture;

namespace {

// The bytes of a healthy save file with enough entries to span several pages.
std::string HealthySaveBytes(const std::filesystem::path& scratch) {
    {
        // The block closes the store before the bytes are read, because closing folds the
        // write-ahead log back; read earlier, the main file could lack entries.
        SqlitePrefStore store(scratch);
        for (int i = 0; i < 300; ++i) store.SetString("entry " + std::to_string(i), std::string(40, 'v'));
    }
    return ReadBytes(scratch);
}

// `bytes` with the bytes from `offset` on replaced by `patch`.
std::string WithBytes(std::string bytes, size_t offset, const std::string& patch) {
    // Overwrites in place: the patch takes the room of equally many old bytes, so the length stays
    // the same as long as the patch ends within the file.
    bytes.replace(offset, patch.size(), patch);
    return bytes;
}

// Runs the statements on the database at scratch, creating it if it does not exist, and returns
// the file's bytes after closing. Result codes are not checked. A later test uses it on an
// existing save only for its effect and drops the bytes.
std::string SqliteFileWith(const std::filesystem::path& scratch, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(scratch);
}

// One way to spoil a save. The generator gets a scratch path apart from the path under test, so
// building the bytes leaves nothing behind where the store will open.
struct DamageCase {
    const char* name;
    std::function<std::string(const std::filesystem::path& scratch)> bytes;
    // The file still reads but refuses to be written: what it holds goes on in the fresh file.
    bool entriesCarryOver = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of a raw dump of the object.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class SqlitePrefStoreDamageTest : public ::testing::TestWithParam<DamageCase> {
protected:
    // Must stay ahead of path, whose initializer uses it; members are initialized in the order of
    // declaration.
    testing_support::TempDir dir;
    std::filesystem::path path = dir / "prefs.sqlite3";
};

}  // namespace

TEST_P(SqlitePrefStoreDamageTest, ADamagedFileIsMovedAsideWholeAndAFreshStoreWorks) {
    const std::string original = GetParam().bytes(dir / "scratch.sqlite3");
    ASSERT_FALSE(original.empty());
    WriteBytes(path, original);

    LogCapture log;
    std::filesystem::path aside;
    {
        SqlitePrefStore store(path);
        // Kept outside the block because the moved file is compared only after the store has
        // closed.
        aside = store.MovedAsideTo();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(aside.parent_path(), path.parent_path());
        // rfind with position 0 can match only at the start, so a result of 0 means that the name
        // begins with this prefix.
        EXPECT_EQ(aside.filename().string().rfind("prefs.sqlite3.corrupt-", 0), 0u) << aside;
        EXPECT_TRUE(store.IsPersistent());
        // "entry 0" is the first key HealthySaveBytes writes. Even a save cut short by 100 bytes
        // is expected to start empty; only the cases marked to carry over still have the key.
        EXPECT_EQ(store.HasKey("entry 0"), GetParam().entriesCarryOver);
        store.SetInt("fresh", 5);
    }
    // Compared after the new store has written and closed, so the bytes also prove that neither
    // opening nor recovery touched the original.
    EXPECT_EQ(ReadBytes(aside), original);

    // An ASSERT, since front() below needs at least one line to exist.
    ASSERT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    const std::string& line = log.Lines().front().text;
    EXPECT_NE(line.find("\"" + path.string() + "\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"" + aside.string() + "\""), std::string::npos) << line;

    // A second opening must accept the fresh file as it is; moving it aside again would lose the
    // value just saved.
    SqlitePrefStore reopened(path);
    EXPECT_TRUE(reopened.MovedAsideTo().empty());
    EXPECT_EQ(reopened.GetInt("fresh", 0), 5);
    EXPECT_EQ(Query(path, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

// The last argument turns each case name into part of the test name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, SqlitePrefStoreDamageTest,
    ::testing::Values(
        DamageCase{"RandomBytes", [](auto&) { return prefs_test::RandomBytes(8192, 1); }},
        DamageCase{"ShortRandomBytes", [](auto&) { return prefs_test::RandomBytes(37, 2); }},
        DamageCase{"PlainText", [](auto&) { return std::string("coins=120\nlevel=3\n"); }},
        DamageCase{"TruncatedInsideTheHeader",
                   [](auto& scratch) { return HealthySaveBytes(scratch).substr(0, 60); }},
        DamageCase{"TruncatedToTheFirstPage",
                   [](auto& scratch) {
                       const std::string bytes = HealthySaveBytes(scratch);
                       // The header gives the page size, big-endian, at byte 16.
                       const size_t pageSize =
                           static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
                       // Bytes 0x10 and 0x00 would give 0x10 << 8 | 0x00 = 4096. The casts keep a
                       // byte of 0x80 or more from turning negative before the shift.
                       return bytes.substr(0, pageSize);
                   }},
        DamageCase{"TruncatedToHalf",
                   [](auto& scratch) {
                       std::string bytes = HealthySaveBytes(scratch);
                       // The header survives and still describes the full database, so the damage
                       // shows only when it is held against the real length or the missing pages
                       // are read.
                       return bytes.substr(0, bytes.size() / 2);
                   }},
        DamageCase{"TruncatedByAFewBytes",
                   [](auto& scratch) {
                       std::string bytes = HealthySaveBytes(scratch);
                       // 100 bytes is less than the smallest SQLite page, so only the last page is
                       // incomplete.
                       return bytes.substr(0, bytes.size() - 100);
                   }},
        DamageCase{
            "AnotherDatabase",
            [](auto& scratch) { return SqliteFileWith(scratch, "CREATE TABLE scores(name, points)"); }},
        DamageCase{"AnotherPrefsTable",
                   [](auto& scratch) {
                       // Both table names are those of a save, but prefs has neither types nor a
                       // key and meta has no rows: matching names alone must not pass.
                       return SqliteFileWith(
                           scratch,
                           "CREATE TABLE prefs(key, value);"
                           "CREATE TABLE meta(key TEXT PRIMARY KEY, value NOT NULL) WITHOUT ROWID");
                   }},
        // One changed header byte makes SQLite answer with its plain error code.
        DamageCase{"AnUnknownSchemaFormatInTheHeader",
                   [](auto& scratch) { return WithBytes(HealthySaveBytes(scratch), 47, "\x05"); }},
        DamageCase{"AnUnknownTextEncodingInTheHeader",
                   [](auto& scratch) {
                       // The length is given because the patch starts with a zero byte; built from
                       // the bare literal, the string would be empty and nothing would change.
                       return WithBytes(HealthySaveBytes(scratch), 56, std::string("\0\0\x5e\0", 4));
                   },
                   true},
        DamageCase{"APageSizeThatIsNotAPowerOfTwo",
                   [](auto& scratch) { return WithBytes(HealthySaveBytes(scratch), 16, "\x10\x01"); }},
        DamageCase{"AnotherFileFormatVersion",
                   [](auto& scratch) { return WithBytes(HealthySaveBytes(scratch), 18, "\x07\x07"); }},
        // A write version SQLite does not know makes it refuse writes on a writable disk,
        // as if the medium were read-only.
        DamageCase{"AnUnknownWriteVersionInTheHeader",
                   [](auto& scratch) { return WithBytes(HealthySaveBytes(scratch), 18, "\x03"); }, true},
        DamageCase{"ANewerSchemaVersion",
                   [](auto& scratch) {
                       { SqlitePrefStore store(scratch); }
                       // The store above has closed and left its schema_version row for this
                       // UPDATE to change. The file is sound SQLite, so it is the version that
                       // gets it refused.
                       return SqliteFileWith(scratch,
                                             "UPDATE meta SET value = 2 WHERE key = 'schema_version'");
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& param) { return std::string(param.param.name); });

TEST(SqlitePrefStoreDamage, TheWriteAheadLogOfADamagedFileMovesAlongWithIt) {
    testing_support::TempDir dir;
    const std::filesystem::path path = dir / "prefs.sqlite3";
    WriteBytes(path, prefs_test::RandomBytes(4096, 3));
    const std::string log = prefs_test::RandomBytes(1000, 4);
    WriteBytes(dir / "prefs.sqlite3-wal", log);

    LogCapture capture;
    SqlitePrefStore store(path);
    const std::filesystem::path aside = store.MovedAsideTo();
    ASSERT_FALSE(aside.empty());
    // The suffix goes after the whole new name, so SQLite's naming still pairs the log with its
    // database, and no foreign log stays beside the fresh file.
    EXPECT_EQ(ReadBytes(aside.string() + "-wal"), log);
    EXPECT_TRUE(capture.Contains("-wal"));
    store.SetInt("fresh", 1);
    EXPECT_EQ(Query(path, "SELECT value FROM prefs WHERE key = 'fresh'"), std::vector<std::string>{"1"});
}

TEST(SqlitePrefStoreDamage, AFolderThatCannotBeCreatedLeavesAWorkingStoreInMemoryOnly) {
    testing_support::TempDir dir;
    // A regular file stands where the parent folder should be, so creating the folder fails
    // whatever the permissions are.
    WriteBytes(dir / "not a folder", "keep me");
    const std::filesystem::path path = dir / "not a folder" / "prefs.sqlite3";

    LogCapture log;
    SqlitePrefStore store(path);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("coins", 3);
    store.SetString("name", "cab");
    EXPECT_EQ(store.GetInt("coins", 0), 3);
    EXPECT_EQ(store.GetString("name", ""), "cab");
    // One error after two writes: the loss of persistence is told once, not for each value.
    ASSERT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("\"" + path.string() + "\""));
    EXPECT_TRUE(log.Contains("PROGRESS WILL NOT BE SAVED"));
    EXPECT_EQ(ReadBytes(dir / "not a folder"), "keep me");
}

TEST(SqlitePrefStoreWriteFailure, AFailedWriteIsNamedKeptInMemoryAndSavedByTheNextWrite) {
    testing_support::TempDir dir;
    const std::filesystem::path path = dir / "prefs.sqlite3";
    LogCapture log;
    {
        SqlitePrefStore store(path);
        {
            // Outside a batch a write is committed at once, so this one meets the lock and fails.
            // The lock ends with the block, before level is written.
            WriteLock lock(path);
            store.SetInt("coins", 40);
            EXPECT_EQ(store.GetInt("coins", 0), 40);
            EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains("\"coins\""));
        }
        store.SetInt("level", 2);
        // The write of level carries coins along, and its success adds no error.
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    }
    SqlitePrefStore reopened(path);
    EXPECT_EQ(reopened.GetInt("coins", 0), 40);
    EXPECT_EQ(reopened.GetInt("level", 0), 2);
}

TEST(SqlitePrefStoreWriteFailure, AFailedDeleteAllStillTakesEffectWithTheNextWrite) {
    testing_support::TempDir dir;
    const std::filesystem::path path = dir / "prefs.sqlite3";
    LogCapture log;
    {
        SqlitePrefStore store(path);
        store.SetInt("old", 1);
        {
            WriteLock lock(path);
            // The clear shows in memory at once but stays pending for the file. It has to go ahead
            // of the later write of "new", or the reopened save would lose that value or still
            // hold "old".
            store.DeleteAll();
            EXPECT_FALSE(store.HasKey("old"));
            EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
        }
        store.SetInt("new", 2);
    }
    SqlitePrefStore reopened(path);
    EXPECT_FALSE(reopened.HasKey("old"));
    EXPECT_EQ(reopened.GetInt("new", 0), 2);
}

TEST(SqlitePrefStoreWriteFailure, AFileRemovedWhileOpenIsWrittenAgainFromMemory) {
    testing_support::TempDir dir;
    const std::filesystem::path path = dir / "saves" / "prefs.sqlite3";
    LogCapture log;
    {
        SqlitePrefStore store(path);
        store.SetInt("before", 1);
        // Takes the folder as well as the file while the store has it open, so the store must
        // create both again.
        std::filesystem::remove_all(dir / "saves");
        store.SetInt("after", 2);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("\"after\""));
        EXPECT_TRUE(log.Contains("\"" + path.string() + "\""));
        EXPECT_TRUE(store.IsPersistent());
    }
    SqlitePrefStore reopened(path);
    // "before" had been saved only in the deleted file, so finding it here shows that the whole
    // content was rewritten, not just the value that failed.
    EXPECT_EQ(reopened.GetInt("before", 0), 1);
    EXPECT_EQ(reopened.GetInt("after", 0), 2);
}

TEST(SqlitePrefStoreDamage, AnyFileOpenedAsASaveEndsWithASaveThatTakesWrites) {
    testing_support::TempDir dir;
    const std::filesystem::path healthy = dir / "healthy.sqlite3";
    const std::string bytes = HealthySaveBytes(dir / "scratch.sqlite3");
    WriteBytes(healthy, bytes);
    LogCapture log;
    const engine::SaveProbeResult kept = engine::OpenFileAsSave(healthy);
    EXPECT_TRUE(kept.persistent);
    EXPECT_FALSE(kept.movedAside);
    // The 300 entries of HealthySaveBytes; whatever the probe writes itself is not in this count.
    EXPECT_EQ(kept.entries, 300u);

    const std::filesystem::path damaged = dir / "damaged.sqlite3";
    WriteBytes(damaged, WithBytes(bytes, 47, "\x05"));
    const engine::SaveProbeResult fresh = engine::OpenFileAsSave(damaged);
    EXPECT_TRUE(fresh.persistent);
    EXPECT_TRUE(fresh.movedAside);
    // A second probe of the same path, so its count shows what the first one left on disk.
    EXPECT_EQ(engine::OpenFileAsSave(damaged).entries, 1u) << "the fresh save kept its one write";
}

TEST(SqlitePrefStoreDamage, AFolderAtThePathOfTheSaveIsNeverMovedAside) {
    testing_support::TempDir dir;
    const std::filesystem::path path = dir / "prefs.sqlite3";
    // The subfolder makes the folder non-empty, so a move or replacement would be noticed below.
    std::filesystem::create_directories(path / "inside");
    LogCapture log;
    {
        SqlitePrefStore store(path);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_TRUE(store.MovedAsideTo().empty());
        store.SetInt("coins", 3);
        EXPECT_EQ(store.GetInt("coins", 0), 3);
    }
    EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
    EXPECT_TRUE(log.Contains("it is a folder or another kind of file, not a save file"));
    // A count of one leaves no room for a moved-aside copy or a new save beside the folder.
    EXPECT_EQ(prefs_test::FilesIn(dir.Path()).size(), 1u);
}

// A table of another name beside the save's own two (a tool's notes, say) is no damage: the file
// stays where it is with everything in it, and the store goes on writing to it.
TEST(SqlitePrefStoreDamage, AnExtraTableBesideTheSavesOwnLeavesTheFileInPlace) {
    testing_support::TempDir dir;
    const std::filesystem::path path = dir / "prefs.sqlite3";
    { SqlitePrefStore(path).SetInt("Balance", 120); }
    // The temporary store above is destroyed at the end of its statement, so the save is closed
    // before this second connection changes it.
    SqliteFileWith(path, "CREATE TABLE notes(text); INSERT INTO notes VALUES('kept')");

    LogCapture log;
    {
        SqlitePrefStore store(path);
        EXPECT_TRUE(store.MovedAsideTo().empty());
        EXPECT_EQ(store.GetInt("Balance", 0), 120);
        store.SetInt("Balance", 130);
    }
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    // Opens the save once more after the block has closed it, so 130 comes from the file and not
    // from the earlier store's memory.
    EXPECT_EQ(SqlitePrefStore(path).GetInt("Balance", 0), 130);
    EXPECT_EQ(Query(path, "SELECT text FROM notes"), std::vector<std::string>{"kept"});
}
