#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/BackgroundCheckpoint.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SaveFileWatch.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Why a write did not commit: SQLite's result code and its message.
struct PrefsWriteError {
    int code = 0;
    std::string text;
    // The file itself is at fault (not a database, corrupt): it is to be set aside, not retried.
    bool Damaged() const;
};

// One open, checked connection to a save file holding the preference schema, with the statements the
// store runs on it kept prepared.
class PrefsDatabase {
public:
    // Why a file could not be used. A damaged file is to be set aside; an unavailable one (busy,
    // read-only, full, out of memory, nowhere to create it) is left alone. When the file could be read
    // but not written, `readable` is set and the entries it holds were loaded.
    struct Failure {
        bool damaged = false;
        std::string reason;
        bool readable = false;
    };
    struct OpenResult {
        std::unique_ptr<PrefsDatabase> database;  // null on failure
        Failure failure;
    };

    // Opens the file, or creates it with the schema, checks its integrity and schema, loads every entry
    // into `entries` and proves the file takes a write. Entries whose value does not match their kind
    // are logged and skipped.
    static OpenResult Open(const std::filesystem::path& path, PrefEntries& entries);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // One transaction: clears the table first when `clearFirst`, then writes the entries of `keys`
    // (a key no longer in `entries` is left as it is). All of it commits, or none.
    std::optional<PrefsWriteError> Write(const PrefEntries& entries,
                                         const std::set<std::string, std::less<>>& keys, bool clearFirst);
    // Writes one entry, committed by itself.
    std::optional<PrefsWriteError> WriteEntry(std::string_view key, const PrefValue& value);
    // Makes the table hold exactly `entries`, in one transaction.
    std::optional<PrefsWriteError> ReplaceAll(const PrefEntries& entries);

    // Folds the write-ahead log back into the file and empties it, here and now; false when a reader
    // kept it.
    bool Checkpoint();
    using Emptying = BackgroundCheckpoint::Answer;
    // The same, for a game gone quiet: asked of the store's thread where there is one, so no frame
    // carries its syncs. Pending until the thread has answered; called again, it tells the answer. A
    // commit since the request makes it fail.
    Emptying EmptyLogWhenIdle();
    // True when the file at the path is no longer the one open (removed or renamed since): asks the
    // file system each time.
    bool HasMoved() const;
    // The same, asking the file system only when the watch on the path saw something happen there, a
    // second after it last asked, or where there is no watch (no threads, a forked copy).
    bool Moved();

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
    PrefsWriteError LastError(int code) const;
    std::optional<PrefsWriteError> Run(sqlite3_stmt* statement);
    std::optional<PrefsWriteError> Exec(const char* sql);
    std::optional<PrefsWriteError> Upsert(std::string_view key, const PrefValue& value);
    std::optional<PrefsWriteError> WriteTransaction(const PrefEntries& entries,
                                                    const std::set<std::string, std::less<>>& keys,
                                                    bool clearFirst);
    template <typename Commit>
    std::optional<PrefsWriteError> CommitThenFold(Commit commit);
    void StartHelpers(const std::filesystem::path& path);
    void FoldWhenLong();

    Connection _db;  // first, so it closes after the statements are finalized
    Statement _upsert;
    Statement _deleteAll;
    int _logFrames = 0;  // the log's length after the last commit, in pages
    // The log's bounds in pages of this file (see kCheckpointLogBytes), and its length when a fold was
    // last asked for (0: none since it started over).
    int _checkpointFrames = 1;
    int _backgroundFrames = 1;
    int _requestedAt = 0;
    std::chrono::steady_clock::time_point _requestedWhen{};
    uint64_t _emptyingAsked = 0;  // the request to empty the log not yet answered, 0: none
    std::unique_ptr<SaveFileWatch> _watch;
    std::chrono::steady_clock::time_point _lastLook{};  // when the file system was last asked
    // Last, so its thread and connection are gone before anything above.
    std::unique_ptr<BackgroundCheckpoint> _folder;
};

}  // namespace engine
