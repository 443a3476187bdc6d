#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.h"

namespace KelCommon::Core {

// How a value type is kept in the preference store: one row of the encoding table each.
// bool, int32, int64, float and string are defined here; a record with a JSON field list gets the
// JSON row from core/observable/JsonRecord.h. Other types cannot be connected.
template <typename T>
struct PrefCodec;

// An integer entry, 1 or 0; any stored integer above 0 reads as true.
template <>
struct PrefCodec<bool> {
    static bool Load(const engine::PrefStore& store, std::string_view key, bool def);
    static void Save(engine::PrefStore& store, std::string_view key, bool value);
};

template <>
struct PrefCodec<int32_t> {
    static int32_t Load(const engine::PrefStore& store, std::string_view key, int32_t def);
    static void Save(engine::PrefStore& store, std::string_view key, int32_t value);
};

// A string entry of decimal digits, read back as a JSON number (the store has no 64-bit integers).
// Text that is not a whole number in range logs an error and loads the default.
template <>
struct PrefCodec<int64_t> {
    static int64_t Load(const engine::PrefStore& store, std::string_view key, int64_t def);
    static void Save(engine::PrefStore& store, std::string_view key, int64_t value);
};

template <>
struct PrefCodec<float> {
    static float Load(const engine::PrefStore& store, std::string_view key, float def);
    static void Save(engine::PrefStore& store, std::string_view key, float value);
};

template <>
struct PrefCodec<std::string> {
    static std::string Load(const engine::PrefStore& store, std::string_view key, const std::string& def);
    static void Save(engine::PrefStore& store, std::string_view key, const std::string& value);
};

}  // namespace KelCommon::Core
