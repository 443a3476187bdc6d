#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/prefs/PrefStore.h"

namespace core_tests {

// An in-memory preference store that installs itself as the current one while it lives, and
// counts writes so tests can tell a rewrite from no write.
class MemoryStore final : public engine::PrefStore {
public:
    MemoryStore() : _previous(engine::Prefs::SetCurrent(this)) {}
    ~MemoryStore() override { engine::Prefs::SetCurrent(_previous); }
    MemoryStore(const MemoryStore&) = delete;
    MemoryStore& operator=(const MemoryStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t def) const override { return Get<int32_t>(key, def); }
    float GetFloat(std::string_view key, float def) const override { return Get<float>(key, def); }
    std::string GetString(std::string_view key, std::string_view def) const override {
        return Get<std::string>(key, std::string(def));
    }
    bool HasKey(std::string_view key) const override { return _entries.count(std::string(key)) > 0; }

    void SetInt(std::string_view key, int32_t value) override { Set(key, value); }
    void SetFloat(std::string_view key, float value) override { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Set(key, std::string(value)); }
    void DeleteAll() override { _entries.clear(); }

    int Writes() const { return _writes; }

private:
    using Entry = std::variant<int32_t, float, std::string>;

    template <typename T>
    T Get(std::string_view key, T def) const {
        const auto it = _entries.find(std::string(key));
        if (it == _entries.end() || !std::holds_alternative<T>(it->second)) return def;
        return std::get<T>(it->second);
    }
    void Set(std::string_view key, Entry value) {
        _entries[std::string(key)] = std::move(value);
        ++_writes;
    }

    std::map<std::string, Entry> _entries;
    int _writes = 0;
    engine::PrefStore* _previous;
};

}  // namespace core_tests
