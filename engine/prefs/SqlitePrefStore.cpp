#include "engine/prefs/SqlitePrefStore.h"

#include <system_error>
#include <utility>

#include "engine/log/Log.h"
#include "engine/log/Quote.h"
#include "engine/prefs/PrefsDatabase.h"
#include "engine/prefs/SetAside.h"

namespace engine {
namespace {

std::string Quoted(const std::filesystem::path& path) {
    return QuoteForLog(path.native());
}

std::string CompanionsText(const SetAsideResult& moved) {
    if (moved.companions.empty()) return "";
    std::string text = " (with its";
    for (size_t i = 0; i < moved.companions.size(); ++i)
        text += (i == 0 ? " " : i + 1 == moved.companions.size() ? " and " : ", ") + moved.companions[i];
    return text + " file" + (moved.companions.size() > 1 ? "s)" : ")");
}

std::function<void()>& AfterEachCommit() {
    static std::function<void()> observer;
    return observer;
}

}  // namespace

void SqlitePrefStore::SetAfterEachCommit(std::function<void()> observer) {
    AfterEachCommit() = std::move(observer);
}

SqlitePrefStore::SqlitePrefStore(std::filesystem::path path) : _path(std::move(path)) {
    PrefEntries loaded;
    _database = Connect(loaded, true);
    _cache = MemoryPrefStore(std::move(loaded));
    _failing = !_database;
    _lastTry = std::chrono::steady_clock::now();
}

SqlitePrefStore::~SqlitePrefStore() {
    _batchDepth = 0;
    Commit(true);
    // The watch tells of a move a moment after it; at the close the path itself is asked.
    if (_database && !_failing && _database->HasMoved()) StartOverAfterMove("at the close");
    if (_failing && (_fileBehind || !_pending.empty() || _clearPending))
        Log::Error("Save file " + Quoted(_path) +
                   " could not be written before closing: the changes since the "
                   "last successful save are lost.");
    // At exit the log is folded back into the file and removed, so the save is one file again.
    if (_database) _database->Checkpoint();
}

std::string SqlitePrefStore::UnusablePath(const std::filesystem::path& path) {
    if (path.empty()) return "no path was given";
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return "it is a folder or another kind of file, not a save file";
    return {};
}

std::unique_ptr<PrefsDatabase> SqlitePrefStore::Connect(PrefEntries& loaded, bool report) {
    if (const std::string unusable = UnusablePath(_path); !unusable.empty()) {
        if (report) ReportUnsaved(unusable);
        return nullptr;
    }
    std::error_code error;
    if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), error);
    if (error) {
        if (report) ReportUnsaved("its folder could not be created: " + error.message());
        return nullptr;
    }
    PrefsDatabase::OpenResult opened = PrefsDatabase::Open(_path, loaded);
    if (opened.database) return std::move(opened.database);
    if (!opened.failure.damaged) {
        if (report && opened.failure.readable) {
            Log::Error("Save file " + Quoted(_path) + " can be read but not written (" +
                       opened.failure.reason +
                       "). PROGRESS WILL NOT BE SAVED while this lasts: the game plays on from what it read "
                       "and keeps trying.");
        } else if (report) {
            ReportUnsaved(opened.failure.reason);
        }
        return nullptr;
    }

    // A file that read well but refused its first write still holds the player's progress: it goes on
    // in the fresh file.
    PrefEntries salvaged;
    if (opened.failure.readable) salvaged = std::move(loaded);
    loaded = salvaged;
    const SetAsideResult moved = SetAside(_path, std::chrono::system_clock::now());
    if (!moved.error.empty()) {
        if (report) {
            Log::Error("Save file " + Quoted(_path) + " is damaged (" + opened.failure.reason +
                       ") and could not be moved aside: " + moved.error + ".");
            ReportUnsaved("the damaged file is still in the way");
        }
        return nullptr;
    }
    _movedAside = moved.aside;
    Log::Error("Save file " + Quoted(_path) + " is damaged (" + opened.failure.reason + "); moved it to " +
               Quoted(moved.aside) + CompanionsText(moved) + " and started a fresh one" +
               (salvaged.empty() ? "."
                                 : ", carrying over the " + std::to_string(salvaged.size()) +
                                       " entries it could still read."));

    PrefEntries fresh;
    opened = PrefsDatabase::Open(_path, fresh);
    if (!opened.database) {
        if (report) ReportUnsaved(opened.failure.reason);
        return nullptr;
    }
    if (!salvaged.empty() && opened.database->ReplaceAll(salvaged)) _fileBehind = true;
    return std::move(opened.database);
}

void SqlitePrefStore::ReportUnsaved(const std::string& reason) {
    Log::Error("Could not open or create the save file " + Quoted(_path) + ": " + reason +
               ". PROGRESS WILL NOT BE SAVED: the game keeps its values in memory and keeps trying.");
}

int32_t SqlitePrefStore::GetInt(std::string_view key, int32_t def) const {
    return _cache.GetInt(key, def);
}
float SqlitePrefStore::GetFloat(std::string_view key, float def) const {
    return _cache.GetFloat(key, def);
}
std::string SqlitePrefStore::GetString(std::string_view key, std::string_view def) const {
    return _cache.GetString(key, def);
}
bool SqlitePrefStore::HasKey(std::string_view key) const {
    return _cache.HasKey(key);
}

void SqlitePrefStore::SetInt(std::string_view key, int32_t value) {
    Store(key, PrefValue(value));
}
void SqlitePrefStore::SetFloat(std::string_view key, float value) {
    Store(key, PrefValue(value));
}
void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    Store(key, PrefValue(std::string(value)));
}

void SqlitePrefStore::Store(std::string_view key, PrefValue value) {
    const PrefValue& stored = _cache.Set(key, std::move(value));
    // A write outside a batch, with the file holding everything else: straight to the file, as one
    // upsert, with no list of pending keys to fill and empty.
    if (_batchDepth == 0 && _database && !_fileBehind && !_clearPending && _pending.empty()) {
        WriteAlone(key, stored);
        return;
    }
    _pending.emplace(key);
    if (_batchDepth == 0) Commit(false);
}

void SqlitePrefStore::DeleteAll() {
    _cache.DeleteAll();
    _pending.clear();
    _clearPending = true;
    if (_batchDepth == 0) Commit(false);
}

void SqlitePrefStore::BeginBatch() {
    ++_batchDepth;
}

void SqlitePrefStore::CommitBatch() {
    if (_batchDepth > 0) --_batchDepth;
    if (_batchDepth == 0) Commit(false);
}

void SqlitePrefStore::Commit(bool force) {
    const auto now = std::chrono::steady_clock::now();
    if (_pending.empty() && !_clearPending && !_fileBehind && _database) {
        // A file moved away after the last commit is written again now, not only at the next write.
        if (_database->Moved())
            StartOverAfterMove("after the last save");
        else
            CheckpointWhenIdle();
        return;
    }
    // A failing file is tried again once in a while, not at every frame.
    if (_failing && !force && now - _lastTry < _retryInterval) return;
    _lastTry = now;
    if (!_database && !Reconnect()) return;
    WritePending();
}

bool SqlitePrefStore::Reconnect() {
    PrefEntries ignored;
    _database = Connect(ignored, false);
    if (!_database) return false;
    _fileBehind = true;
    return true;
}

namespace {

// The keys of one commit, for a log line: a few of them and how many more.
std::string KeysText(const std::set<std::string, std::less<>>& keys, bool cleared) {
    constexpr size_t kShown = 3;
    std::string text = cleared ? "the cleared entries" : "";
    size_t shown = 0;
    for (const std::string& key : keys) {
        if (shown == kShown) break;
        text += (text.empty() ? "" : ", ") + QuoteForLog(key);
        ++shown;
    }
    if (keys.size() > shown) text += " and " + std::to_string(keys.size() - shown) + " more";
    return text.empty() ? "every entry" : text;
}

}  // namespace

void SqlitePrefStore::WritePending() {
    const std::optional<PrefsWriteError> error =
        _fileBehind ? _database->ReplaceAll(_cache.Entries())
                    : _database->Write(_cache.Entries(), _pending, _clearPending);
    Finish(error, !error && _database->Moved());
}

void SqlitePrefStore::WriteAlone(std::string_view key, const PrefValue& value) {
    const std::optional<PrefsWriteError> error = _database->WriteEntry(key, value);
    const bool moved = !error && _database->Moved();
    if (!error && !moved) {
        OnCommitted();
        return;
    }
    // Gone wrong: told and retried as any pending write.
    _pending.emplace(key);
    _lastTry = std::chrono::steady_clock::now();
    Finish(error, moved);
}

void SqlitePrefStore::Finish(const std::optional<PrefsWriteError>& error, bool moved) {
    if (error && error->Damaged()) {
        SetAsideDamagedFileInUse(error->text);
        return;
    }
    if (error) {
        if (!_failing)
            Log::Error(
                "Could not save " + KeysText(_pending, _clearPending) + " to " + Quoted(_path) + ": " +
                error->text +
                ". PROGRESS IS NOT BEING SAVED: the game keeps the current values in memory and writes "
                "them all as soon as the file takes a write again.");
        _fileBehind = true;
        _failing = true;
        return;
    }
    // Named only when something went wrong: a commit that went through costs no text.
    const std::string keys = moved ? "saving " + KeysText(_pending, _clearPending) : std::string();
    _pending.clear();
    _clearPending = false;
    if (_fileBehind) {
        _fileBehind = false;
        if (_failing)
            Log::Info("Save file " + Quoted(_path) + " holds every value again after the failed writes.");
    }
    _failing = false;
    OnCommitted();
    if (moved) StartOverAfterMove(keys);
}

void SqlitePrefStore::OnCommitted() {
    _logHasFrames = true;
    _lastWrite = std::chrono::steady_clock::now();
    if (const auto& observer = AfterEachCommit()) observer();
}

// Writing to a file that was removed or renamed under us succeeds but lands nowhere the next start would
// look, so write a new file at the path from everything in memory.
void SqlitePrefStore::StartOverAfterMove(const std::string& noticed) {
    Log::Error("Save file " + Quoted(_path) + " was removed or moved away while the game ran (noticed " +
               noticed + "); writing a new one from the values in memory.");
    ReconnectAndRewrite();
}

void SqlitePrefStore::ReconnectAndRewrite() {
    _database.reset();
    PrefEntries ignored;
    _database = Connect(ignored, true);
    if (!_database) {
        _failing = true;
        _fileBehind = true;
        return;
    }
    _fileBehind = true;
    WritePending();
}

// The file went bad under a running game: it is set aside like one found damaged at start, and what is in
// memory goes into a fresh one.
void SqlitePrefStore::SetAsideDamagedFileInUse(const std::string& reason) {
    Log::Error("Save file " + Quoted(_path) + " turned out damaged while saving (" + reason + ").");
    _database.reset();
    const SetAsideResult moved = SetAside(_path, std::chrono::system_clock::now());
    if (!moved.error.empty()) {
        Log::Error("Save file " + Quoted(_path) + " could not be moved aside: " + moved.error +
                   ". PROGRESS IS NOT BEING SAVED.");
        _failing = true;
        _fileBehind = true;
        return;
    }
    _movedAside = moved.aside;
    Log::Error("Moved it to " + Quoted(moved.aside) + CompanionsText(moved) +
               "; writing a fresh one from the values in memory.");
    ReconnectAndRewrite();
}

// The log is emptied on the store's thread: the frames go on meanwhile, and look again for the answer.
void SqlitePrefStore::CheckpointWhenIdle() {
    const auto now = std::chrono::steady_clock::now();
    if (!_logHasFrames || now - _lastWrite < _idleCheckpoint) return;
    switch (_database->EmptyLogWhenIdle()) {
        case PrefsDatabase::Emptying::Done:
            _logHasFrames = false;
            break;
        case PrefsDatabase::Emptying::Failed:
            _lastWrite = now;  // another program held the file, say: tried again after another quiet spell
            break;
        case PrefsDatabase::Emptying::Pending:
            break;
    }
}

}  // namespace engine
