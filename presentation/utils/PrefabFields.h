#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/KeyCodes.h"
#include "engine/prefab/FieldReader.h"
#include "engine/render/Material.h"

namespace KelCommon::Utils {

// A layer mask written as a list of layer names ("Everything" for all), read against the layer
// table of the data being loaded.
bool ReadLayerMask(const nlohmann::json& value, engine::FieldReader& reader, uint32_t& mask);

// A material written as {"color": ..., "transparent": bool, "unlit": bool}.
bool ReadMaterial(const nlohmann::json& value, engine::FieldReader& reader,
                  std::shared_ptr<engine::Material>& out);

// Keys written by their names ("Space", "Escape", "A").
bool ReadKeyList(const nlohmann::json& value, engine::FieldReader& reader,
                 std::vector<engine::KeyCode>& keys);

}  // namespace KelCommon::Utils
