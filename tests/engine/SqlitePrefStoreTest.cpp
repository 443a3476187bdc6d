/*
 * Checks through a real SQLite file that the store keeps what it is given. Most tests write
 * through one store inside a block, so that its destructor closes the file, then open a second
 * store on the same path and read back; values still held in the first store's memory therefore
 * can't satisfy the checks. Where the file itself matters, Query reads it over a separate
 * connection, in some tests while the store is still open. The table of cases at the top feeds the
 * round-trip test, which walks it once to write and once to compare.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "PrefsTestFiles.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::SqlitePrefStore;
using prefs_test::Query;

namespace {

class SqlitePrefStoreTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    // A folder that does not exist yet, so every test also covers creating it.
    std::filesystem::path path = dir / "saves" / "nested" / "prefs.sqlite3";
};

// One key with its value. Each case fills exactly one of the three optionals, and the filled one
// decides which setter and getter are used; with two filled, the later write would replace the
// earlier one and the comparison would fail.
struct StoredCase {
    std::string key;
    std::optional<int32_t> integer;
    std::optional<float> real;
    std::optional<std::string> text;
};

// Keys must stay distinct, because the round-trip test expects as many rows as there are cases.
// The values sit at the edges of each kind: the int32 limits, the smallest denormal, an empty
// string and an empty key. The explicit length 12 (6 + 1 + 5) keeps the text after the inner NUL,
// which a plain C string would drop.
std::vector<StoredCase> StoredCases() {
    using std::nullopt;
    return {
        {"int.min", std::numeric_limits<int32_t>::min(), nullopt, nullopt},
        {"int.max", std::numeric_limits<int32_t>::max(), nullopt, nullopt},
        {"int.zero", 0, nullopt, nullopt},
        {"int.minus one", -1, nullopt, nullopt},
        {"float.tenth", nullopt, 0.1f, nullopt},
        {"float.negative zero", nullopt, -0.0f, nullopt},
        {"float.max", nullopt, FLT_MAX, nullopt},
        {"float.smallest", nullopt, std::numeric_limits<float>::denorm_min(), nullopt},
        {"float.infinity", nullopt, -std::numeric_limits<float>::infinity(), nullopt},
        {"float.whole", nullopt, 3.0f, nullopt},
        {"float.not a number", nullopt, std::numeric_limits<float>::quiet_NaN(), nullopt},
        {"string.empty", nullopt, nullopt, std::string()},
        {"string.json", nullopt, nullopt, std::string(R"({"unlocked":false,"gearLevel":0,"gasLevel":0})")},
        {"string.long ticks", nullopt, nullopt, std::string("638412345678901234")},
        {"string.unicode", nullopt, nullopt, std::string("Fahrt \xE2\x9C\x93 \xE5\x87\xBA\xE7\xA7\x9F")},
        {"string.inner nul", nullopt, nullopt, std::string("before\0after", 12)},
        {"string.quotes", nullopt, nullopt, std::string("it's \"quoted\"")},
        {"string.big", nullopt, nullopt, std::string(200000, 'x')},
        {"", 5, nullopt, nullopt},
        {"'); DROP TABLE prefs; --", nullopt, nullopt, std::string("keys are data, not SQL")},
        {"Garage.Vehicle Taxi \xE2\x9C\x93", 12, nullopt, nullopt},
    };
}

void Write(SqlitePrefStore& store, const StoredCase& c) {
    if (c.integer) store.SetInt(c.key, *c.integer);
    if (c.real) store.SetFloat(c.key, *c.real);
    if (c.text) store.SetString(c.key, *c.text);
}

// Compares floats by representation, since == takes -0.0f and 0.0f as equal and would miss a lost
// sign. memcpy reads the bits without breaking the aliasing rules.
uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

TEST_F(SqlitePrefStoreTest, ValuesOfEachKindSurviveReopening) {
    // Captures from before the first store opens, so the final check covers writing, closing and
    // reopening: none of these values may cause a log line.
    testing_support::LogCapture log;
    {
        SqlitePrefStore store(path);
        ASSERT_TRUE(store.IsPersistent());
        for (const StoredCase& c : StoredCases()) Write(store, c);
    }
    SqlitePrefStore reopened(path);
    for (const StoredCase& c : StoredCases()) {
        SCOPED_TRACE("key \"" + c.key + "\"");
        ASSERT_TRUE(reopened.HasKey(c.key));
        // The fallbacks 99 and "?" are not values in the table, so an entry that came back as its
        // default can't pass for a stored one.
        if (c.integer) {
            EXPECT_EQ(reopened.GetInt(c.key, 99), *c.integer);
        }
        // NaN is checked by class, not by bits. SQLite turns a bound NaN into NULL, which the
        // value column refuses, so the store has to write it in some other form and its payload
        // need not survive.
        if (c.real && std::isnan(*c.real)) {
            EXPECT_TRUE(std::isnan(reopened.GetFloat(c.key, 99.f)));
        } else if (c.real) {
            EXPECT_EQ(Bits(reopened.GetFloat(c.key, 99.f)), Bits(*c.real));
        }
        if (c.text) {
            EXPECT_EQ(reopened.GetString(c.key, "?"), *c.text);
        }
    }
    EXPECT_EQ(Query(path, "SELECT count(*) FROM prefs"),
              std::vector<std::string>{std::to_string(StoredCases().size())});
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqlitePrefStoreTest, KindsMismatchedReturnTheDefaultAfterReopening) {
    {
        SqlitePrefStore store(path);
        prefs_test::WriteOneOfEachKind(store);
    }
    SqlitePrefStore reopened(path);
    prefs_test::ExpectKindsKeptApart(reopened);
}

TEST_F(SqlitePrefStoreTest, TheLastWriteOfAKeyWinsWhateverItsKind) {
    {
        SqlitePrefStore store(path);
        store.SetInt("key", 1);
        store.SetFloat("key", 1.5f);
        store.SetString("key", "last");
    }
    SqlitePrefStore reopened(path);
    EXPECT_EQ(reopened.GetString("key", ""), "last");
    // The earlier int must be gone, not hidden behind the string: asking for the old kind gives
    // the default.
    EXPECT_EQ(reopened.GetInt("key", -1), -1);
    EXPECT_EQ(Query(path, "SELECT type FROM prefs WHERE key = 'key'"), std::vector<std::string>{"string"});
}

TEST_F(SqlitePrefStoreTest, DeleteAllSurvivesReopening) {
    {
        SqlitePrefStore store(path);
        prefs_test::WriteOneOfEachKind(store);
        // The write after the deletion shows that clearing removes only what came before it.
        store.DeleteAll();
        store.SetInt("after", 2);
    }
    SqlitePrefStore reopened(path);
    EXPECT_FALSE(reopened.HasKey("an int"));
    EXPECT_FALSE(reopened.HasKey("a string"));
    EXPECT_EQ(reopened.GetInt("after", 0), 2);
}

TEST_F(SqlitePrefStoreTest, EveryWriteIsCommittedBeforeItReturns) {
    SqlitePrefStore store(path);
    store.SetInt("coins", 120);
    // A second connection sees the row while the store is still open: nothing waits in a transaction.
    EXPECT_EQ(Query(path, "SELECT value FROM prefs WHERE key = 'coins'"), std::vector<std::string>{"120"});
    // Changing the kind must update type and value in the same row, which the joined "string:now
    // text" shows in one result.
    store.SetString("coins", "now text");
    EXPECT_EQ(Query(path, "SELECT type || ':' || value FROM prefs WHERE key = 'coins'"),
              std::vector<std::string>{"string:now text"});
    store.DeleteAll();
    EXPECT_EQ(Query(path, "SELECT count(*) FROM prefs"), std::vector<std::string>{"0"});
}

TEST_F(SqlitePrefStoreTest, TheFileHasTheSaveSchemaAndWriteAheadLogging) {
    { SqlitePrefStore store(path); }
    // SQLite keeps the text of the CREATE statement, so this compares it literally: even a changed
    // space inside the column list fails here.
    EXPECT_EQ(
        Query(path, "SELECT sql FROM sqlite_schema WHERE name = 'prefs'"),
        std::vector<std::string>{"CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
                                 "('int','float','string')), value NOT NULL) WITHOUT ROWID"});
    EXPECT_EQ(Query(path, "SELECT value FROM meta WHERE key = 'schema_version'"),
              std::vector<std::string>{"1"});
    EXPECT_EQ(Query(path, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(Query(path, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

TEST_F(SqlitePrefStoreTest, AnEntryWhoseValueDoesNotFitItsKindIsSkippedAndNamed) {
    {
        SqlitePrefStore store(path);
        store.SetInt("good", 1);
    }
    // Written past the store, since its setters can't produce such rows. The table accepts them
    // because its CHECK looks only at the type name. 4294967296 is 2^32, beyond int32, and 1e300
    // is beyond the largest float, about 3.4e38.
    Query(path,
          "INSERT INTO prefs VALUES('text as int', 'int', 'seven'), ('too big', 'int', 4294967296), "
          "('int as string', 'string', 3), ('huge float', 'float', 1e300)");
    testing_support::LogCapture log;
    SqlitePrefStore reopened(path);
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_TRUE(reopened.MovedAsideTo().empty());
    EXPECT_EQ(reopened.GetInt("good", 0), 1);
    for (const char* key : {"text as int", "too big", "int as string", "huge float"}) {
        EXPECT_FALSE(reopened.HasKey(key)) << key;
        EXPECT_TRUE(log.Contains("\"" + std::string(key) + "\"")) << key;
    }
    // One error for each bad row and none for the good one.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 4);
    // The skipped row is still in the file under this key, so the write has to replace it; a plain
    // INSERT would hit the primary key.
    reopened.SetInt("text as int", 7);
    EXPECT_EQ(Query(path, "SELECT value FROM prefs WHERE key = 'text as int'"),
              std::vector<std::string>{"7"});
}
