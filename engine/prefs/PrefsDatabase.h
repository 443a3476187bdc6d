#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/MemoryPrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One open, checked connection to a save file holding the preference schema, with the statements the
// store runs on it kept prepared. Every write is its own committed transaction.
class PrefsDatabase {
public:
    // Why a file could not be used. A damaged file is to be set aside; an unavailable one (busy, out of
    // memory, an I/O error, nowhere to create it) is left alone.
    struct Failure {
        bool damaged = false;
        std::string reason;
    };
    struct OpenResult {
        std::unique_ptr<PrefsDatabase> database;  // null on failure
        Failure failure;
    };

    // Opens the file, or creates it with the schema, checks its integrity and schema, and loads every
    // entry into `entries`. Entries whose value does not match their kind are logged and skipped.
    static OpenResult Open(const std::filesystem::path& path, PrefEntries& entries);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Each returns the error text when the write did not commit.
    std::optional<std::string> Upsert(std::string_view key, const PrefValue& value);
    std::optional<std::string> DeleteAll();
    // Makes the table hold exactly `entries`, in one transaction.
    std::optional<std::string> ReplaceAll(const PrefEntries& entries);

    // True when the file at the path is no longer the one open (removed or renamed since).
    bool HasMoved() const;

private:
    struct CloseConnection {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, CloseConnection>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    class Opener;

    PrefsDatabase() = default;
    std::optional<std::string> Run(sqlite3_stmt* statement);

    Connection _db;  // first, so it closes after the statements are finalized
    Statement _upsert;
    Statement _deleteAll;
};

}  // namespace engine
