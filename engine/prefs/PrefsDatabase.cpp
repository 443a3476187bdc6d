#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/log/Log.h"
#include "engine/log/Quote.h"

namespace engine {
namespace {

constexpr const char* kPrefsTableSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
    "value NOT NULL) WITHOUT ROWID";
constexpr const char* kMetaTableSql = "CREATE TABLE meta(key TEXT PRIMARY KEY, value NOT NULL) WITHOUT ROWID";
constexpr int64_t kSchemaVersion = 1;
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
// SQLite turns a NaN into NULL, so a NaN float is kept as this text instead.
constexpr const char* kNotANumberText = "NaN";
// Long enough to ride out another connection's single write, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMs = 200;
// New saves are made with pages of this size, SQLite's smallest. A save is a few hundred bytes of
// entries, so small pages cost it no room, and a commit of one entry writes one page to the
// write-ahead log: an eighth of SQLite's default page, so the same bound on the log holds eight times
// the commits between two folds, each of which costs three syncs. An entry too long for such a page
// (a long record) takes an overflow page, no more than a page of 1 KB would have written. A save
// made with other pages keeps them.
constexpr int kNewFilePageSize = 512;
// The write-ahead log is folded back into the file once its pages hold this many bytes, and cut back
// to kLogSizeLimitBytes when it starts over: a save of a few pages never needs a log of megabytes, and
// a small or nearly full disk keeps its room. The cut sits above what such a log reaches (its header
// and 72 pages of 4 KB with theirs), so the usual log is written over in place, not cut and grown
// again at every fold, which made each of its syncs write the file's size too.
constexpr int kCheckpointLogBytes = 64 * 4096;
constexpr int kLogSizeLimitBytes = 32 + 72 * (4096 + 24);
// Where the folds run on a thread of their own, one is asked for once the log holds this many bytes;
// only a log that still grew to kCheckpointLogBytes meanwhile (commits coming faster than a fold's
// syncs, or a disk too slow for them) is folded by the commit.
constexpr int kBackgroundCheckpointLogBytes = 32 * 4096;
// A fold that found commits still coming leaves part of the log; it is asked for again by the first
// commit this long after, not by every commit: commits that follow each other closely would have it
// try again and again, each try costing another sync and slowing those commits, with little chance
// of a whole fold before the commit that finds the log at kCheckpointLogBytes folds it anyway.
constexpr std::chrono::milliseconds kBackgroundRetryAfter(50);
// Where the path is watched, the file system is still asked this often while commits come, for what a
// watch does not see (a change made on another machine to a shared folder).
constexpr std::chrono::seconds kLookAtPathEvery(1);

// Records the log's length after each commit of the connection it is installed on.
int RecordLogLength(void* frames, sqlite3*, const char*, int pages) {
    *static_cast<int*>(frames) = pages;
    return SQLITE_OK;
}

const char* KindName(const PrefValue& value) {
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

// A path as the path part of a file: URI, with the characters that URIs give a meaning escaped.
std::string UriPath(const std::filesystem::path& path) {
    const std::string plain = std::filesystem::absolute(path).string();
    std::string uri;
    for (const char c : plain) {
        if (c == '?' || c == '#' || c == '%' || static_cast<unsigned char>(c) < 0x21) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

bool OnReadOnlyMedium(const std::filesystem::path& path) {
    struct statvfs medium {};
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    return statvfs(folder.c_str(), &medium) == 0 && (medium.f_flag & ST_RDONLY) != 0;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// Codes that say the file, not the place it lives, is at fault.
bool IsFileFault(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

// Codes that say the file is fine but cannot be used now: someone else holds it, it may not be written,
// or the disk or memory is full or failing. Setting such a file aside would not help.
bool IsUnavailable(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_READONLY:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

// A file that is there but fails to open, check, read or take a first write for any other reason
// cannot serve as a save (a damaged header makes SQLite answer with its plain error code, say): it is
// damaged. A file that was not there is never damaged.
bool IsDamage(int code, bool fileExisted) {
    if (IsFileFault(code)) return true;
    return fileExisted && !IsUnavailable(code);
}

// SQLite reads a null pointer as NULL, so an empty view must still point somewhere.
const char* TextData(std::string_view text) {
    return text.data() ? text.data() : "";
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// The entry of one row, or nothing when its value does not fit its kind.
std::optional<PrefValue> ReadValue(sqlite3_stmt* statement, const std::string& kind) {
    const int storage = sqlite3_column_type(statement, 2);
    if (kind == "int") {
        if (storage != SQLITE_INTEGER) return std::nullopt;
        const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return PrefValue(static_cast<int32_t>(value));
    }
    if (kind == "float") {
        if (storage == SQLITE_TEXT && ColumnText(statement, 2) == kNotANumberText)
            return PrefValue(std::numeric_limits<float>::quiet_NaN());
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
        const double value = sqlite3_column_double(statement, 2);
        if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return std::nullopt;
        return PrefValue(static_cast<float>(value));
    }
    if (kind == "string" && storage == SQLITE_TEXT) return PrefValue(ColumnText(statement, 2));
    return std::nullopt;
}

}  // namespace

// The steps of opening a save file, in order; the first that fails records why.
class PrefsDatabase::Opener {
public:
    Opener(const std::filesystem::path& path, PrefEntries& entries)
        : _path(path),
          _entries(entries),
          _existed(Exists(path)),
          _readOnlyMedium(OnReadOnlyMedium(path)),
          _database(new PrefsDatabase()) {}

    OpenResult Open() {
        if (Connect() && CheckIntegrity() && CheckSchema() && Load() && SetJournal() && CreateSchema() &&
            Prepare() && ProbeWrite()) {
            // Checked and accepted: from now on a clean close may fold the log back into the file.
            sqlite3_db_config(Db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            _database->StartHelpers(_path);
            return {std::move(_database), {}};
        }
        // What was read stays when only the writing failed: it is the player's progress.
        if (!_loaded && _existed && !_failure.damaged) _loaded = LoadReadOnly();
        _failure.readable = _loaded;
        if (!_loaded) _entries.clear();
        return {nullptr, _failure};
    }

private:
    sqlite3* Db() const { return _database->_db.get(); }

    // A file that cannot be written where it lives may still be read: a save on a read-only medium is
    // shown, not lost. Opened read-only, SQLite reads a write-ahead log without making its index file.
    bool LoadReadOnly() {
        _database = std::unique_ptr<PrefsDatabase>(new PrefsDatabase());
        sqlite3* raw = nullptr;
        // With no log beside it, the file is whole and nothing will change it: read it as it lies, with
        // no index file to make.
        std::error_code ignored;
        const bool hasLog = std::filesystem::exists(_path.string() + "-wal", ignored);
        const std::string name = hasLog ? _path.string() : "file:" + UriPath(_path) + "?immutable=1";
        const int code = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        _database->_db.reset(raw);
        if (code != SQLITE_OK) return false;
        sqlite3_busy_timeout(Db(), kBusyTimeoutMs);
        const Failure why = _failure;
        _entries.clear();
        const bool read = CheckSchema() && !_empty && Load();
        _failure = why;
        _database.reset();
        return read;
    }

    bool Fail(int code, const std::string& what) {
        // Nothing on a read-only medium is set aside: it could not be moved, and it is likely whole.
        const std::string why = what + ": " + sqlite3_errmsg(Db());
        _failure = {(IsDamage(code, _existed) || RefusedByItsOwnHeader(code)) &&
                        (!_readOnlyMedium || IsFileFault(code)),
                    _readOnlyMedium ? "it is on a read-only medium; " + why : why};
        return false;
    }
    // SQLite refuses to write a file whose header names a write version it does not know, and says
    // so as it would for a read-only file: when the file and its folder may be written, the file is
    // at fault.
    bool RefusedByItsOwnHeader(int code) const {
        if ((code & 0xff) != SQLITE_READONLY || !_existed || _readOnlyMedium) return false;
        const std::filesystem::path folder =
            _path.has_parent_path() ? _path.parent_path() : std::filesystem::path(".");
        return access(_path.c_str(), W_OK) == 0 && access(folder.c_str(), W_OK) == 0;
    }
    bool FailDamaged(const std::string& reason) {
        _failure = {true, reason};
        return false;
    }

    Statement PrepareStatement(const char* sql, int& code) {
        sqlite3_stmt* raw = nullptr;
        code = sqlite3_prepare_v3(Db(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        return Statement(raw);
    }

    bool Connect() {
        sqlite3* raw = nullptr;
        const int code =
            sqlite3_open_v2(_path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        _database->_db.reset(raw);
        if (code != SQLITE_OK) {
            if (!raw) {
                _failure = {false, "could not open it: " + std::string(sqlite3_errstr(code))};
                return false;
            }
            return Fail(code, "could not open it");
        }
        sqlite3_extended_result_codes(Db(), 1);
        sqlite3_busy_timeout(Db(), kBusyTimeoutMs);
        // Until the file is accepted, closing must not fold a log into it: a damaged file is set aside as
        // found.
        sqlite3_db_config(Db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return true;
    }

    bool CheckIntegrity() {
        int code = SQLITE_OK;
        Statement check = PrepareStatement("PRAGMA integrity_check", code);
        if (code != SQLITE_OK) return Fail(code, "could not read it");
        std::string firstProblem;
        int rows = 0;
        while ((code = sqlite3_step(check.get())) == SQLITE_ROW) {
            std::string line = ColumnText(check.get(), 0);
            if (++rows == 1 && line != "ok") firstProblem = line;
        }
        if (code != SQLITE_DONE) return Fail(code, "its integrity check failed");
        if (rows != 1 || !firstProblem.empty())
            return FailDamaged("its integrity check failed: " + firstProblem);
        return true;
    }

    bool CheckSchema() {
        int code = SQLITE_OK;
        Statement tables = PrepareStatement("SELECT name, sql FROM sqlite_schema", code);
        if (code != SQLITE_OK) return Fail(code, "could not read its tables");
        std::string prefsSql, metaSql;
        int objects = 0;
        while ((code = sqlite3_step(tables.get())) == SQLITE_ROW) {
            ++objects;
            const std::string name = ColumnText(tables.get(), 0);
            if (name == "prefs") prefsSql = ColumnText(tables.get(), 1);
            if (name == "meta") metaSql = ColumnText(tables.get(), 1);
        }
        if (code != SQLITE_DONE) return Fail(code, "could not read its tables");
        _empty = objects == 0;
        if (_empty) return true;
        if (prefsSql != kPrefsTableSql || metaSql != kMetaTableSql)
            return FailDamaged("its tables are not those of a save file");

        Statement version = PrepareStatement("SELECT value FROM meta WHERE key = 'schema_version'", code);
        if (code != SQLITE_OK) return Fail(code, "could not read its schema version");
        code = sqlite3_step(version.get());
        if (code != SQLITE_ROW && code != SQLITE_DONE) return Fail(code, "could not read its schema version");
        if (code != SQLITE_ROW || sqlite3_column_type(version.get(), 0) != SQLITE_INTEGER ||
            sqlite3_column_int64(version.get(), 0) != kSchemaVersion)
            return FailDamaged("its schema version is not " + std::to_string(kSchemaVersion));
        return true;
    }

    bool SetJournal() {
        int code = SQLITE_OK;
        // Only a file that holds nothing yet takes a page size; it is fixed from its first write on.
        if (_empty) {
            const std::string pageSize = "PRAGMA page_size=" + std::to_string(kNewFilePageSize);
            code = sqlite3_exec(Db(), pageSize.c_str(), nullptr, nullptr, nullptr);
            if (code != SQLITE_OK) return Fail(code, "could not set its page size");
        }
        Statement journal = PrepareStatement("PRAGMA journal_mode=WAL", code);
        if (code != SQLITE_OK) return Fail(code, "could not switch it to write-ahead logging");
        code = sqlite3_step(journal.get());
        if (code != SQLITE_ROW) return Fail(code, "could not switch it to write-ahead logging");
        const std::string mode = ColumnText(journal.get(), 0);
        if (mode != "wal") {
            _failure = {false,
                        "could not switch it to write-ahead logging (journal mode stays " + mode + ")"};
            return false;
        }
        // The CHECK on `type` builds a small temporary table on every write; kept in memory rather than
        // in a temporary file's cache, a write costs less than half as much.
        const std::string settings =
            "PRAGMA synchronous=NORMAL; PRAGMA temp_store=MEMORY; PRAGMA journal_size_limit=" +
            std::to_string(kLogSizeLimitBytes) + ";";
        code = sqlite3_exec(Db(), settings.c_str(), nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return Fail(code, "could not set its synchronous mode");
        return MeasureLogBounds();
    }

    // The log's bounds are in bytes; SQLite counts it in pages of the file's size.
    bool MeasureLogBounds() {
        int code = SQLITE_OK;
        Statement pageSize = PrepareStatement("PRAGMA page_size", code);
        if (code != SQLITE_OK) return Fail(code, "could not read its page size");
        code = sqlite3_step(pageSize.get());
        if (code != SQLITE_ROW) return Fail(code, "could not read its page size");
        const int bytes = std::max(sqlite3_column_int(pageSize.get(), 0), 512);
        _database->_checkpointFrames = std::max(kCheckpointLogBytes / bytes, 1);
        _database->_backgroundFrames = std::max(kBackgroundCheckpointLogBytes / bytes, 1);
        sqlite3_wal_autocheckpoint(Db(), _database->_checkpointFrames);
        return true;
    }

    bool CreateSchema() {
        if (!_empty) return true;
        const std::string sql = std::string("BEGIN IMMEDIATE;") + kPrefsTableSql + ";" + kMetaTableSql +
                                ";INSERT INTO meta(key, value) VALUES('schema_version', " +
                                std::to_string(kSchemaVersion) + ");COMMIT;";
        const int code = sqlite3_exec(Db(), sql.c_str(), nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) return true;
        Fail(code, "could not create its tables");
        sqlite3_exec(Db(), "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

    bool Load() {
        if (_empty) {
            _loaded = true;
            return true;
        }
        int code = SQLITE_OK;
        Statement rows = PrepareStatement("SELECT key, type, value FROM prefs", code);
        if (code != SQLITE_OK) return Fail(code, "could not read its entries");
        while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
            std::string key = ColumnText(rows.get(), 0);
            const std::string kind = ColumnText(rows.get(), 1);
            if (std::optional<PrefValue> value = ReadValue(rows.get(), kind)) {
                _entries.insert_or_assign(std::move(key), std::move(*value));
            } else {
                Log::Error("Save file " + QuoteForLog(_path.native()) + ": entry " + QuoteForLog(key) +
                           " of kind " + QuoteForLog(kind) +
                           " holds a value of another kind; ignoring it until it is written again.");
            }
        }
        if (code != SQLITE_DONE) return Fail(code, "could not read its entries");
        _loaded = true;
        return true;
    }

    // A file that reads well may still refuse the first write: find out now, not at the first purchase.
    bool ProbeWrite() {
        const int code = sqlite3_exec(Db(),
                                      "BEGIN IMMEDIATE; UPDATE meta SET value = value WHERE key = "
                                      "'schema_version'; COMMIT;",
                                      nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) return true;
        Fail(code, "could not write to it");
        sqlite3_exec(Db(), "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

    bool Prepare() {
        int code = SQLITE_OK;
        _database->_upsert = PrepareStatement(kUpsertSql, code);
        if (code != SQLITE_OK) return Fail(code, "could not prepare its statements");
        _database->_deleteAll = PrepareStatement("DELETE FROM prefs", code);
        return code == SQLITE_OK || Fail(code, "could not prepare its statements");
    }

    const std::filesystem::path& _path;
    PrefEntries& _entries;
    const bool _existed;
    const bool _readOnlyMedium;
    bool _empty = false;
    bool _loaded = false;
    std::unique_ptr<PrefsDatabase> _database;
    Failure _failure;
};

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::filesystem::path& path, PrefEntries& entries) {
    entries.clear();
    return Opener(path, entries).Open();
}

PrefsDatabase::~PrefsDatabase() = default;

void PrefsDatabase::CloseConnection::operator()(sqlite3* db) const {
    sqlite3_close(db);
}
void PrefsDatabase::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

bool PrefsWriteError::Damaged() const {
    return IsFileFault(code);
}

PrefsWriteError PrefsDatabase::LastError(int code) const {
    return {code, sqlite3_errmsg(_db.get())};
}

std::optional<PrefsWriteError> PrefsDatabase::Run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    std::optional<PrefsWriteError> error;
    if (code != SQLITE_DONE) error = LastError(code);
    sqlite3_reset(statement);
    return error;
}

std::optional<PrefsWriteError> PrefsDatabase::Exec(const char* sql) {
    const int code = sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return std::nullopt;
    return LastError(code);
}

std::optional<PrefsWriteError> PrefsDatabase::Upsert(std::string_view key, const PrefValue& value) {
    sqlite3_stmt* upsert = _upsert.get();
    sqlite3_bind_text64(upsert, 1, TextData(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text(upsert, 2, KindName(value), -1, SQLITE_STATIC);
    if (const auto* number = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(upsert, 3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        if (std::isnan(*real))
            sqlite3_bind_text(upsert, 3, kNotANumberText, -1, SQLITE_STATIC);
        else
            sqlite3_bind_double(upsert, 3, *real);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text64(upsert, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return Run(upsert);
}

void PrefsDatabase::StartHelpers(const std::filesystem::path& path) {
    _watch = SaveFileWatch::Start(path);
    _folder = BackgroundCheckpoint::Start(path, kLogSizeLimitBytes);
    // Without a thread for it, SQLite folds the log itself at the end of the commit that makes it long.
    if (!_folder) return;
    sqlite3_wal_hook(_db.get(), RecordLogLength, &_logFrames);
}

// One commit, under the write lock the fold thread shares, then the log kept short.
template <typename Commit>
std::optional<PrefsWriteError> PrefsDatabase::CommitThenFold(Commit commit) {
    if (!_folder) return commit();
    _emptyingAsked = 0;  // whatever the thread answers, the log holds this commit
    std::optional<PrefsWriteError> error;
    {
        std::unique_lock writes = _folder->HoldWrites();
        error = commit();
    }
    FoldWhenLong();
    return error;
}

std::optional<PrefsWriteError> PrefsDatabase::Write(const PrefEntries& entries,
                                                    const std::set<std::string, std::less<>>& keys,
                                                    bool clearFirst) {
    return CommitThenFold([&] { return WriteTransaction(entries, keys, clearFirst); });
}

std::optional<PrefsWriteError> PrefsDatabase::WriteEntry(std::string_view key, const PrefValue& value) {
    return CommitThenFold([&] { return Upsert(key, value); });
}

// The hook has counted the log's pages at the commit: the thread is woken as the log crosses its
// length (and for another try now and then while it stays long), not by every commit, and the commit
// folds only a log its thread could not keep short.
void PrefsDatabase::FoldWhenLong() {
    if (_logFrames >= _checkpointFrames) {
        std::unique_lock folds = _folder->HoldFolds();
        sqlite3_wal_checkpoint_v2(_db.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        _logFrames = 0;
        _requestedAt = 0;
        return;
    }
    if (_logFrames < _requestedAt) _requestedAt = 0;  // the log started over since
    if (_logFrames < _backgroundFrames) return;
    const auto now = std::chrono::steady_clock::now();
    const bool due = _requestedAt == 0 || now - _requestedWhen >= kBackgroundRetryAfter;
    if (due && _folder->Request()) {
        _requestedAt = _logFrames;
        _requestedWhen = now;
    }
}

std::optional<PrefsWriteError> PrefsDatabase::WriteTransaction(const PrefEntries& entries,
                                                               const std::set<std::string, std::less<>>& keys,
                                                               bool clearFirst) {
    // One entry commits by itself, as cheaply as a bare upsert.
    if (!clearFirst && keys.size() == 1) {
        auto entry = entries.find(*keys.begin());
        return entry == entries.end() ? std::nullopt : Upsert(entry->first, entry->second);
    }
    if (std::optional<PrefsWriteError> error = Exec("BEGIN IMMEDIATE")) return error;
    std::optional<PrefsWriteError> error;
    if (clearFirst) error = Run(_deleteAll.get());
    for (auto key = keys.begin(); !error && key != keys.end(); ++key) {
        if (auto entry = entries.find(*key); entry != entries.end())
            error = Upsert(entry->first, entry->second);
    }
    if (!error) error = Exec("COMMIT");
    // A failed COMMIT may leave the transaction open; a failed statement always does.
    if (error && !sqlite3_get_autocommit(_db.get()))
        sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return error;
}

std::optional<PrefsWriteError> PrefsDatabase::ReplaceAll(const PrefEntries& entries) {
    std::set<std::string, std::less<>> keys;
    for (const auto& entry : entries) keys.insert(entry.first);
    return Write(entries, keys, true);
}

bool PrefsDatabase::Checkpoint() {
    std::unique_lock<std::mutex> folds;
    if (_folder) folds = _folder->HoldFolds();
    return sqlite3_wal_checkpoint_v2(_db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
           SQLITE_OK;
}

PrefsDatabase::Emptying PrefsDatabase::EmptyLogWhenIdle() {
    if (_emptyingAsked != 0) {
        const Emptying answer = _folder->Emptying(_emptyingAsked);
        if (answer != Emptying::Pending) _emptyingAsked = 0;
        return answer;
    }
    if (_folder && (_emptyingAsked = _folder->RequestEmptying()) != 0) return Emptying::Pending;
    return Checkpoint() ? Emptying::Done : Emptying::Failed;
}

bool PrefsDatabase::Moved() {
    const auto now = std::chrono::steady_clock::now();
    if (_watch && _watch->Watching() && now - _lastLook < kLookAtPathEvery && !_watch->SawChange())
        return false;
    _lastLook = now;
    return HasMoved();
}

bool PrefsDatabase::HasMoved() const {
    int moved = 0;
    sqlite3_file_control(_db.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    return moved != 0;
}

}  // namespace engine
