/*
 * Lets a test run code that uses the current preferences without touching a lasting store. Reads
 * and writes go to a wrapped in-memory store, and the three setters also raise a counter.
 * Instances must be destroyed in the reverse order of their creation, because each one puts back
 * the store it found.
 */
#pragma once

#include <string>

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefStore.h"

namespace core_tests {

// The engine's in-memory store, installed as the current one while it lives, counting writes so a
// test can tell a rewrite from no write.
class MemoryStore final : public engine::PrefStore {
public:
    MemoryStore() : _previous(engine::Prefs::SetCurrent(this)) {}
    ~MemoryStore() override { engine::Prefs::SetCurrent(_previous); }
    // A copy would share _previous and reinstall it a second time when destroyed.
    MemoryStore(const MemoryStore&) = delete;
    MemoryStore& operator=(const MemoryStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t def) const override { return _store.GetInt(key, def); }
    float GetFloat(std::string_view key, float def) const override { return _store.GetFloat(key, def); }
    std::string GetString(std::string_view key, std::string_view def) const override {
        return _store.GetString(key, def);
    }
    bool HasKey(std::string_view key) const override { return _store.HasKey(key); }

    void SetInt(std::string_view key, int32_t value) override {
        ++_writes;
        _store.SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        ++_writes;
        _store.SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        ++_writes;
        _store.SetString(key, value);
    }
    // Not counted: two sets followed by DeleteAll leave Writes() at 2.
    void DeleteAll() override { _store.DeleteAll(); }

    int Writes() const { return _writes; }

private:
    engine::MemoryPrefStore _store;
    int _writes = 0;
    engine::PrefStore* _previous;
};

}  // namespace core_tests
