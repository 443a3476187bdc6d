#pragma once

#include "engine/prefab/FieldCodecs.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite field names a built-in sprite ("rounded", "pill", ...) or a PNG under the data
// folder ("icons/fuel"); null for none. The image is read when the prefab is loaded.
template <>
struct FieldCodec<SpriteHandle> {
    static bool Parse(const nlohmann::json& value, FieldReader& reader, FieldApply<SpriteHandle>& apply);
};

}  // namespace engine
