/*
 * Turns a JSON data file into layer names and pairs of layers that do not collide. LoadLayerTable
 * gets the parsed file from the store and lets ReadLayers fill a copy of the caller's table, which
 * replaces the original only if the whole file was good. ReadLayers carries on past a bad entry,
 * so one run reports as many mistakes as it can, and gives up early only where a container has the
 * wrong type.
 */
#include "engine/resources/LayerData.h"

#include <cstdint>

#include "engine/json/JsonText.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/LayerTable.h"

namespace engine {

namespace {

bool ReadLayers(const nlohmann::json& data, FieldReader& reader, LayerTable& layers) {
    if (!data.is_object()) return reader.Expected("an object", data);
    bool ok = true;
    for (const auto& [key, value] : data.items()) {
        if (key != "layers" && key != "ignoreCollisions") {
            auto scope = reader.At(key);
            // The reader is called before `&& ok`; the other way round, an earlier failure would
            // short-circuit the call and this error would be lost.
            ok = reader.Fail("unknown key \"" + key + "\" (known: layers, ignoreCollisions)") && ok;
        }
    }
    if (data.contains("layers")) {
        auto scope = reader.At("layers");
        const nlohmann::json& names = data["layers"];
        if (!names.is_object()) return reader.Expected("an object of layer names to indices", names);
        for (const auto& [name, index] : names.items()) {
            auto entry = reader.At(name);
            // Compared as 64-bit numbers: 4294967297 must not pass for layer 1.
            if (name == "Default") {
                if (!(index.is_number_integer() && index.get<std::int64_t>() == 0))
                    ok = reader.Expected("0", index) && ok;
                continue;
            }
            if (!index.is_number_integer() || index.get<std::int64_t>() < 1 ||
                index.get<std::int64_t>() >= LayerTable::kCount) {
                ok = reader.Expected("a layer index 1..31", index) && ok;
                continue;
            }
            // Names already in the table count too, not just those from this file. Giving a layer
            // the name it already has passes, so loading the same file twice is no error.
            if (!layers.LayerName(index.get<int>()).empty() && layers.LayerName(index.get<int>()) != name) {
                ok = reader.Fail("layer " + index.dump() + " is already \"" +
                                 layers.LayerName(index.get<int>()) + "\"") &&
                     ok;
                continue;
            }
            if (!layers.SetLayerName(index.get<int>(), name)) {
                ok = reader.Fail("the name \"" + name + "\" is already used by another layer") && ok;
            }
        }
    }
    // Read after the names, so a pair can use layers this same file has just named.
    if (data.contains("ignoreCollisions")) {
        auto scope = reader.At("ignoreCollisions");
        const nlohmann::json& pairs = data["ignoreCollisions"];
        if (!pairs.is_array()) return reader.Expected("an array of layer name pairs", pairs);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            auto entry = reader.At(i);
            const nlohmann::json& pair = pairs[i];
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                ok = reader.Expected("a pair of layer names", pair) && ok;
                continue;
            }
            int a = layers.NameToLayer(pair[0].get<std::string>());
            int b = layers.NameToLayer(pair[1].get<std::string>());
            if (a < 0 || b < 0) {
                // When both names are unknown, the message gives the first.
                ok = reader.Fail("unknown layer " + DescribeJsonValue(a < 0 ? pair[0] : pair[1])) && ok;
                continue;
            }
            layers.SetCollide(a, b, false);
        }
    }
    return ok;
}

}  // namespace

bool LoadLayerTable(ResourceStore& store, std::string_view name, LayerTable& layers) {
    const nlohmann::json* data = store.GetJson(name);
    // The store has already reported why the file could not be read or parsed.
    if (!data) return false;
    FieldReader reader((store.DataFolder().filename() / (std::string(name) + ".json")).generic_string(),
                       &store);
    LayerTable updated = layers;
    if (!ReadLayers(*data, reader, updated)) {
        for (const auto& error : reader.Errors()) Log::Error(error);
        return false;
    }
    layers = updated;
    return true;
}

}  // namespace engine
