#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/PrefStore.h"

namespace engine {

// One stored entry; the alternative held is its kind.
using PrefValue = std::variant<int32_t, float, std::string>;
using PrefEntries = std::map<std::string, PrefValue, std::less<>>;

// A preference store held in memory only: what unit tests install, and the copy the SQLite store reads from.
class MemoryPrefStore final : public PrefStore {
public:
    MemoryPrefStore() = default;
    explicit MemoryPrefStore(PrefEntries entries);

    int32_t GetInt(std::string_view key, int32_t def) const override;
    float GetFloat(std::string_view key, float def) const override;
    std::string GetString(std::string_view key, std::string_view def) const override;
    bool HasKey(std::string_view key) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteAll() override;

    // Stores `value` under `key`, replacing an entry of any kind, and returns the stored copy.
    const PrefValue& Set(std::string_view key, PrefValue value);
    const PrefEntries& Entries() const { return _entries; }

private:
    template <typename T>
    const T* Find(std::string_view key) const;

    PrefEntries _entries;
};

}  // namespace engine
