#include "engine/prefs/SqlitePrefStore.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"
#include "engine/prefs/PrefsDatabase.h"
#include "engine/prefs/SetAside.h"

namespace engine {
namespace {

// Built by appending: concatenating around a temporary trips a false -Wrestrict in GCC 12 at -O3.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}
std::string Quoted(const std::filesystem::path& path) {
    return Quoted(std::string_view(path.native()));
}

std::string CompanionsText(const SetAsideResult& moved) {
    if (moved.companions.empty()) return "";
    std::string text = " (with its";
    for (size_t i = 0; i < moved.companions.size(); ++i)
        text += (i == 0 ? " " : i + 1 == moved.companions.size() ? " and " : ", ") + moved.companions[i];
    return text + " file" + (moved.companions.size() > 1 ? "s)" : ")");
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(std::filesystem::path path) : _path(std::move(path)) {
    PrefEntries loaded;
    _database = Connect(loaded);
    _cache = MemoryPrefStore(std::move(loaded));
}

SqlitePrefStore::~SqlitePrefStore() = default;

std::unique_ptr<PrefsDatabase> SqlitePrefStore::Connect(PrefEntries& loaded) {
    std::error_code error;
    if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), error);
    if (error) {
        ReportUnsaved("its folder could not be created: " + error.message());
        return nullptr;
    }
    PrefsDatabase::OpenResult opened = PrefsDatabase::Open(_path, loaded);
    if (opened.database) return std::move(opened.database);
    if (!opened.failure.damaged) {
        ReportUnsaved(opened.failure.reason);
        return nullptr;
    }

    const SetAsideResult moved = SetAside(_path, std::chrono::system_clock::now());
    if (!moved.error.empty()) {
        Log::Error("Save file " + Quoted(_path) + " is damaged (" + opened.failure.reason +
                   ") and could not be moved aside: " + moved.error + ".");
        ReportUnsaved("the damaged file is still in the way");
        return nullptr;
    }
    _movedAside = moved.aside;
    Log::Error("Save file " + Quoted(_path) + " is damaged (" + opened.failure.reason + "); moved it to " +
               Quoted(moved.aside) + CompanionsText(moved) + " and started a fresh one.");

    opened = PrefsDatabase::Open(_path, loaded);
    if (opened.database) return std::move(opened.database);
    ReportUnsaved(opened.failure.reason);
    return nullptr;
}

void SqlitePrefStore::ReportUnsaved(const std::string& reason) {
    Log::Error("Could not open or create the save file " + Quoted(_path) + ": " + reason +
               ". PROGRESS WILL NOT BE SAVED: the game keeps its values in memory only until it closes.");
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
    if (!_database) return;
    const std::optional<std::string> error =
        _fileBehind ? _database->ReplaceAll(_cache.Entries()) : _database->Upsert(key, stored);
    if (error) {
        ReportFailedWrite("save " + Quoted(key) + " to", *error);
        return;
    }
    if (_fileBehind) {
        _fileBehind = false;
        Log::Info("Save file " + Quoted(_path) + " holds every value again after the earlier failed write.");
    }
    if (_database->HasMoved()) StartOverAfterMove("saving " + Quoted(key));
}

void SqlitePrefStore::DeleteAll() {
    _cache.DeleteAll();
    if (!_database) return;
    const std::optional<std::string> error =
        _fileBehind ? _database->ReplaceAll(_cache.Entries()) : _database->DeleteAll();
    if (error) {
        ReportFailedWrite("clear every entry of", *error);
        return;
    }
    _fileBehind = false;
    if (_database->HasMoved()) StartOverAfterMove("clearing every entry");
}

void SqlitePrefStore::ReportFailedWrite(const std::string& action, const std::string& error) {
    _fileBehind = true;
    Log::Error("Could not " + action + " " + Quoted(_path) + ": " + error +
               ". The game keeps the current values in memory and the next write that succeeds brings the "
               "file up to date.");
}

// Writing to a file that was removed or renamed under us succeeds but lands nowhere the next start would
// look, so write a new file at the path from everything in memory.
void SqlitePrefStore::StartOverAfterMove(const std::string& noticedWhile) {
    Log::Error("Save file " + Quoted(_path) + " was removed or moved away while the game ran (noticed " +
               noticedWhile + "); writing a new one from the values in memory.");
    _database.reset();
    PrefEntries ignored;
    _database = Connect(ignored);
    if (!_database) return;
    if (const std::optional<std::string> error = _database->ReplaceAll(_cache.Entries()))
        ReportFailedWrite("write the values in memory to", *error);
}

}  // namespace engine
