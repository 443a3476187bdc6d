/*
 * Turns JSON values of prefab fields into layer masks, materials and key lists. Each reader checks
 * the shape first, opens a reader scope for each element or member, and stops at the first bad
 * one, returning what the FieldReader's error call gives.
 */
#include "presentation/utils/PrefabFields.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/prefab/FieldCodecs.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/LayerTable.h"

namespace KelCommon::Utils {

bool ReadLayerMask(const nlohmann::json& value, engine::FieldReader& reader, uint32_t& mask) {
    if (!value.is_array()) return reader.Expected("an array of layer names", value);
    // Cleared before reading, so on a failure the mask holds just the layers read so far.
    mask = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto scope = reader.At(i);
        if (!value[i].is_string()) return reader.Expected("a layer name", value[i]);
        const std::string name = value[i].get<std::string>();
        if (name == "Everything") {
            // The loop goes on after "Everything", so the names behind it are still checked.
            mask = engine::LayerTable::kAllLayers;
            continue;
        }
        // Without a store no name can be resolved, and each one except "Everything" fails as
        // unknown.
        const int layer = reader.Store() ? reader.Store()->Layers().NameToLayer(name) : -1;
        if (layer < 0) return reader.Fail("unknown layer \"" + name + "\"");
        // Layer 3 sets bit 3, adding 8 to the mask; a repeated name changes nothing.
        mask |= 1u << layer;
    }
    return true;
}

bool ReadMaterial(const nlohmann::json& value, engine::FieldReader& reader,
                  std::shared_ptr<engine::Material>& out) {
    if (!value.is_object())
        return reader.Expected("a material {\"color\", \"transparent\", \"unlit\"}", value);
    // Filled apart and handed over only at the end, so a failure leaves `out` as it was. Members
    // that are not written keep the defaults of Material.
    auto material = std::make_shared<engine::Material>();
    for (const auto& [key, member] : value.items()) {
        auto scope = reader.At(key);
        if (key == "color") {
            if (!engine::ReadColor(member, reader, material->color)) return false;
        } else if (key == "transparent" || key == "unlit") {
            if (!member.is_boolean()) return reader.Expected("true or false", member);
            (key == "transparent" ? material->transparent : material->unlit) = member.get<bool>();
        } else {
            return reader.Fail("unknown field \"" + key +
                               "\" of a material (known: color, transparent, unlit)");
        }
    }
    out = std::move(material);
    return true;
}

bool ReadKeyList(const nlohmann::json& value, engine::FieldReader& reader,
                 std::vector<engine::KeyCode>& keys) {
    if (!value.is_array()) return reader.Expected("an array of key names", value);
    // Replaces what the list held; order and duplicates are kept as written.
    keys.clear();
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto scope = reader.At(i);
        if (!value[i].is_string()) return reader.Expected("a key name", value[i]);
        const std::optional<engine::KeyCode> key = engine::KeyFromName(value[i].get<std::string>());
        if (!key) return reader.Fail("unknown key \"" + value[i].get<std::string>() + "\"");
        keys.push_back(*key);
    }
    return true;
}

}  // namespace KelCommon::Utils
