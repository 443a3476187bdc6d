#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefStore.h"

// Save entries as bytes, for a process to hand to another: every key and value length-prefixed, floats
// bit for bit, so two snapshots are equal exactly when the entries are.
namespace prefs_test {

inline void AppendField(std::string& out, const std::string& bytes) {
    out += std::to_string(bytes.size());
    out += ':';
    out += bytes;
}

inline std::string Serialize(const engine::PrefEntries& entries) {
    std::string out;
    for (const auto& [key, value] : entries) {
        AppendField(out, key);
        if (const auto* number = std::get_if<int32_t>(&value)) {
            out += 'i';
            AppendField(out, std::to_string(*number));
        } else if (const auto* real = std::get_if<float>(&value)) {
            uint32_t bits = 0;
            std::memcpy(&bits, real, sizeof bits);
            out += 'f';
            AppendField(out, std::to_string(bits));
        } else {
            out += 's';
            AppendField(out, std::get<std::string>(value));
        }
    }
    return out;
}

inline bool ReadField(const std::string& in, size_t& at, std::string& field) {
    const size_t colon = in.find(':', at);
    if (colon == std::string::npos) return false;
    const size_t size = std::stoul(in.substr(at, colon - at));
    field = in.substr(colon + 1, size);
    at = colon + 1 + size;
    return field.size() == size;
}

// Each entry as key and kind-tagged value text.
inline std::vector<std::pair<std::string, std::string>> Deserialize(const std::string& in) {
    std::vector<std::pair<std::string, std::string>> entries;
    size_t at = 0;
    std::string key, value;
    while (at < in.size() && ReadField(in, at, key) && at < in.size()) {
        const char kind = in[at++];
        if (!ReadField(in, at, value)) break;
        entries.emplace_back(key, kind + value);
    }
    return entries;
}

// The keys whose entry differs between two snapshots (added, changed or gone).
inline std::vector<std::string> ChangedKeys(const std::string& before, const std::string& after) {
    std::map<std::string, std::string> old;
    for (auto& [key, value] : Deserialize(before)) old[key] = value;
    std::vector<std::string> changed;
    for (auto& [key, value] : Deserialize(after)) {
        auto it = old.find(key);
        if (it == old.end() || it->second != value) changed.push_back(key);
        if (it != old.end()) old.erase(it);
    }
    for (const auto& gone : old) changed.push_back(gone.first);
    return changed;
}

}  // namespace prefs_test
