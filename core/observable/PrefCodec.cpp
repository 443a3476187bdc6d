/*
 * Moves typed preference values in and out of the engine's preference store. Booleans and 32-bit
 * integers use integer entries, floats and strings their own kind, and 64-bit integers travel as
 * decimal text that is parsed and range-checked on the way back. Load and Save of one type agree
 * on the entry kind, so they must change together.
 */
#include "core/observable/PrefCodec.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/log/Quote.h"

namespace KelCommon::Core {

bool PrefCodec<bool>::Load(const engine::PrefStore& store, std::string_view key, bool def) {
    return store.GetInt(key, def ? 1 : 0) > 0;
}

void PrefCodec<bool>::Save(engine::PrefStore& store, std::string_view key, bool value) {
    store.SetInt(key, value ? 1 : 0);
}

int32_t PrefCodec<int32_t>::Load(const engine::PrefStore& store, std::string_view key, int32_t def) {
    return store.GetInt(key, def);
}

void PrefCodec<int32_t>::Save(engine::PrefStore& store, std::string_view key, int32_t value) {
    store.SetInt(key, value);
}

int64_t PrefCodec<int64_t>::Load(const engine::PrefStore& store, std::string_view key, int64_t def) {
    const std::string text = store.GetString(key, std::to_string(def));
    // With exceptions turned off, malformed text gives a discarded value, which fails both number
    // tests below and ends at the default.
    const auto number = nlohmann::json::parse(text, nullptr, false);
    // The parser marks non-negative integers as unsigned, so "-5" returns here while "5" falls to
    // the next test.
    if (number.is_number_integer() && !number.is_number_unsigned()) return number.get<int64_t>();
    // The bound is checked before the cast: 9223372036854775807 passes, while 9223372036854775808
    // still fits uint64_t but would not fit the result, so it loads the default.
    if (number.is_number_unsigned() &&
        number.get<uint64_t>() <= uint64_t{std::numeric_limits<int64_t>::max()})
        return static_cast<int64_t>(number.get<uint64_t>());
    engine::Log::Error("Preference " + engine::QuoteForLog(key) + " holds " + engine::QuoteForLog(text) +
                       " where a whole 64-bit number was expected; loading " + std::to_string(def));
    return def;
}

void PrefCodec<int64_t>::Save(engine::PrefStore& store, std::string_view key, int64_t value) {
    store.SetString(key, std::to_string(value));
}

float PrefCodec<float>::Load(const engine::PrefStore& store, std::string_view key, float def) {
    return store.GetFloat(key, def);
}

void PrefCodec<float>::Save(engine::PrefStore& store, std::string_view key, float value) {
    store.SetFloat(key, value);
}

std::string PrefCodec<std::string>::Load(const engine::PrefStore& store, std::string_view key,
                                         const std::string& def) {
    return store.GetString(key, def);
}

void PrefCodec<std::string>::Save(engine::PrefStore& store, std::string_view key, const std::string& value) {
    store.SetString(key, value);
}

}  // namespace KelCommon::Core
