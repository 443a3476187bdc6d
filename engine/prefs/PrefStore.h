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
};

// The store that observables connect to. The program installs its store at start-up,
// tests install an in-memory one; nothing is installed by default.
namespace Prefs {
PrefStore* Current();
PrefStore* SetCurrent(PrefStore* store);  // returns the previous one
}  // namespace Prefs

}  // namespace engine
