/*
 * Keeps preferences in an ordered map whose values carry their own kind. The typed getters share
 * Find and the setters share Set, so an entry has the kind last written to it.
 */
#include "engine/prefs/MemoryPrefStore.h"

#include <utility>

namespace engine {

MemoryPrefStore::MemoryPrefStore(PrefEntries entries) : _entries(std::move(entries)) {}

template <typename T>
const T* MemoryPrefStore::Find(std::string_view key) const {
    auto it = _entries.find(key);
    // No conversion between kinds: after SetInt("volume", 3), GetFloat("volume", 0.5f) finds an
    // int32_t, gets null here and returns 0.5.
    return it == _entries.end() ? nullptr : std::get_if<T>(&it->second);
}

int32_t MemoryPrefStore::GetInt(std::string_view key, int32_t def) const {
    const int32_t* value = Find<int32_t>(key);
    return value ? *value : def;
}

float MemoryPrefStore::GetFloat(std::string_view key, float def) const {
    const float* value = Find<float>(key);
    return value ? *value : def;
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view def) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(def);
}

// True for an entry of any kind, so a typed getter may still return its default.
bool MemoryPrefStore::HasKey(std::string_view key) const {
    return _entries.find(key) != _entries.end();
}

void MemoryPrefStore::SetInt(std::string_view key, int32_t value) {
    Set(key, PrefValue(value));
}
void MemoryPrefStore::SetFloat(std::string_view key, float value) {
    Set(key, PrefValue(value));
}
void MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
    Set(key, PrefValue(std::string(value)));
}

void MemoryPrefStore::DeleteAll() {
    _entries.clear();
}

const PrefValue& MemoryPrefStore::Set(std::string_view key, PrefValue value) {
    auto it = _entries.find(key);
    // The key is copied only for a new entry. Map nodes do not move, so the returned reference
    // survives later insertions, until DeleteAll.
    if (it == _entries.end()) return _entries.emplace(std::string(key), std::move(value)).first->second;
    it->second = std::move(value);
    return it->second;
}

}  // namespace engine
