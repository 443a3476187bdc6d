#include "engine/automation/PrefCommands.h"

#include "engine/automation/Driver.h"
#include "engine/prefs/PrefStore.h"

namespace engine {
namespace {

// A store answers a read of another kind with the default given: a key whose reads ignore two
// different defaults holds that kind.
void Describe(const PrefStore& store, const std::string& key, nlohmann::ordered_json& reply) {
    if (store.GetInt(key, 0) == store.GetInt(key, 1)) {
        reply["type"] = "int";
        reply["value"] = store.GetInt(key, 0);
    } else if (store.GetFloat(key, 0) == store.GetFloat(key, 1)) {
        reply["type"] = "float";
        reply["value"] = store.GetFloat(key, 0);
    } else {
        reply["type"] = "string";
        reply["value"] = store.GetString(key, "");
    }
}

}  // namespace

void RegisterPrefCommands(Driver& driver) {
    driver.Register("pref", [](const nlohmann::json& c, nlohmann::ordered_json& reply) {
        const std::string key = Driver::StringArg(c, "key");
        if (key.empty()) throw DriverError{"\"key\" must name a preference"};
        const PrefStore* store = Prefs::Current();
        if (!store) throw DriverError{"no preference store is open"};
        reply["key"] = key;
        reply["exists"] = store->HasKey(key);
        if (store->HasKey(key)) Describe(*store, key, reply);
    });
}

}  // namespace engine
