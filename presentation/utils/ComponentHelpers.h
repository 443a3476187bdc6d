#pragma once

#include "engine/scene/SceneObject.h"

namespace KelCommon::Utils::Helpers {

// The object's component of type T, adding one when there is none.
template <typename T>
T& GetOrAddComponent(engine::SceneObject& object) {
    if (T* found = object.FindComponent<T>()) return *found;
    return object.AddComponent<T>();
}

}  // namespace KelCommon::Utils::Helpers
