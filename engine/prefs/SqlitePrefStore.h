#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefStore.h"

namespace engine {

class PrefsDatabase;
struct PrefsWriteError;

// The game's save file: a SQLite database read once into memory at open. Outside a batch every write is
// committed before it returns; inside one (the program opens one around each frame) the writes are kept
// in memory and committed together when the batch ends, so one game operation lands whole or not at all.
// A damaged file is set aside and a fresh one started. When the file cannot be written (no file, a
// read-only medium, a full disk) the store keeps working in memory, says so through SavingFails(), and
// keeps trying: once a write goes through, the file gets everything in memory. Nothing here throws.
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

    void BeginBatch() override;
    void CommitBatch() override;
    bool SavingFails() const override { return _failing; }

    const std::filesystem::path& Path() const { return _path; }
    // False when the store runs in memory only because no file could be opened or created.
    bool IsPersistent() const { return _database != nullptr; }
    // Where a damaged file found at open was moved; empty when none was.
    const std::filesystem::path& MovedAsideTo() const { return _movedAside; }
    // Everything the store holds, as the file holds it once nothing is pending.
    const PrefEntries& Entries() const { return _cache.Entries(); }

    // How long a failing file is left alone before the next try, when nothing new was written.
    void SetRetryInterval(std::chrono::steady_clock::duration interval) { _retryInterval = interval; }
    // How long without a write before the write-ahead log is folded back into the file.
    void SetIdleCheckpoint(std::chrono::steady_clock::duration idle) { _idleCheckpoint = idle; }

    // Why `path` cannot hold a save at all (it names a folder, a device...), or empty when it can. Such a
    // path is never opened, and never set aside.
    static std::string UnusablePath(const std::filesystem::path& path);

    // For tests that stop the program right after a commit: called after every commit that reached the
    // file, in every store of the process. Empty to remove.
    static void SetAfterEachCommit(std::function<void()> observer);

private:
    std::unique_ptr<PrefsDatabase> Connect(PrefEntries& loaded, bool report);
    void Store(std::string_view key, PrefValue value);
    // Writes what is pending, now; `force` skips the wait between tries of a failing file.
    void Commit(bool force);
    void WritePending();
    void WriteAlone(std::string_view key, const PrefValue& value);
    // What follows a commit's answer: the bookkeeping of success, or the failure told and handled;
    // `moved`: it went through, to a file no longer at the path.
    void Finish(const std::optional<PrefsWriteError>& error, bool moved);
    void OnCommitted();
    bool Reconnect();
    void OnWriteFailed(const PrefsWriteError& error);
    void OnWriteSucceeded();
    void CheckpointWhenIdle();
    void ReportUnsaved(const std::string& reason);
    // Tells that the file left its path (`noticed` says when) and writes a new one there.
    void StartOverAfterMove(const std::string& noticed);
    void ReconnectAndRewrite();
    void SetAsideDamagedFileInUse(const std::string& reason);

    std::filesystem::path _path;
    std::filesystem::path _movedAside;
    MemoryPrefStore _cache;
    std::unique_ptr<PrefsDatabase> _database;
    // Keys written since the last commit, and whether every entry was cleared before them.
    std::set<std::string, std::less<>> _pending;
    bool _clearPending = false;
    int _batchDepth = 0;
    // A write failed, so the file no longer matches memory: the next write rewrites every entry.
    bool _fileBehind = false;
    bool _failing = false;
    bool _logHasFrames = false;
    std::chrono::steady_clock::time_point _lastTry{};
    std::chrono::steady_clock::time_point _lastWrite{};
    std::chrono::steady_clock::duration _retryInterval = std::chrono::seconds(1);
    std::chrono::steady_clock::duration _idleCheckpoint = std::chrono::seconds(2);
};

}  // namespace engine
