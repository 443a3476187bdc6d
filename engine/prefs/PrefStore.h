#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The key-value preference store: 32-bit integer, 32-bit float and string entries.
// A read of an absent key, or of a key stored as another kind, returns the default.
// A write returns once the entry is durable enough to survive the process being killed.
class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual int32_t GetInt(std::string_view key, int32_t def) const = 0;
    virtual float GetFloat(std::string_view key, float def) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view def) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteAll() = 0;

    // Writes made between BeginBatch and CommitBatch reach the file together when the outermost batch
    // ends, or not at all. A store held in memory only has nothing to do.
    virtual void BeginBatch() {}
    virtual void CommitBatch() {}
    // True while what the game holds could not be written to where it is kept (a full disk, a
    // read-only medium, no file at all).
    virtual bool SavingFails() const { return false; }
};

// Holds a batch open on a store (none: nothing) for as long as it lives.
class PrefBatch {
public:
    explicit PrefBatch(PrefStore* store) : _store(store) {
        if (_store) _store->BeginBatch();
    }
    ~PrefBatch() {
        if (_store) _store->CommitBatch();
    }
    PrefBatch(const PrefBatch&) = delete;
    PrefBatch& operator=(const PrefBatch&) = delete;

private:
    PrefStore* _store;
};

// The store that observables connect to. The program installs its store at start-up,
// tests install an in-memory one; nothing is installed by default.
namespace Prefs {
PrefStore* Current();
PrefStore* SetCurrent(PrefStore* store);  // returns the previous one
}  // namespace Prefs

}  // namespace engine
