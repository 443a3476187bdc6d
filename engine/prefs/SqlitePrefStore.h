#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefStore.h"

namespace engine {

class PrefsDatabase;

// The game's save file: a SQLite database whose every write is committed before it returns, read from a
// copy in memory loaded at open. A damaged file is set aside and a fresh one started; when no file can be
// written at all the store keeps working in memory only and says so loudly. Nothing here throws.
class SqlitePrefStore final : public PrefStore {
public:
    explicit SqlitePrefStore(std::filesystem::path path);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t def) const override;
    float GetFloat(std::string_view key, float def) const override;
    std::string GetString(std::string_view key, std::string_view def) const override;
    bool HasKey(std::string_view key) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteAll() override;

    const std::filesystem::path& Path() const { return _path; }
    // False when the store runs in memory only because no file could be opened or created.
    bool IsPersistent() const { return _database != nullptr; }
    // Where a damaged file found at open was moved; empty when none was.
    const std::filesystem::path& MovedAsideTo() const { return _movedAside; }

private:
    std::unique_ptr<PrefsDatabase> Connect(PrefEntries& loaded);
    void Store(std::string_view key, PrefValue value);
    // `action` reads on into the file name: "save \"coins\" to".
    void ReportFailedWrite(const std::string& action, const std::string& error);
    void ReportUnsaved(const std::string& reason);
    void StartOverAfterMove(const std::string& noticedWhile);

    std::filesystem::path _path;
    std::filesystem::path _movedAside;
    MemoryPrefStore _cache;
    std::unique_ptr<PrefsDatabase> _database;
    // A write failed, so the file no longer matches memory: the next write rewrites every entry.
    bool _fileBehind = false;
};

}  // namespace engine
