#pragma once

#include <string_view>

#include "core/observable/ObservableData.h"
#include "core/registry/IModel.h"
#include "engine/scene/SceneObject.h"

namespace KelCommon::Utils::Helpers {

// The model that hosts `object`: the first component implementing IModel on the object or its
// ancestors. Logs "Can not locate host model" and returns null when there is none.
Core::IModel* FindHostModel(const engine::SceneObject& object);

// The host's published property `key` (exact name), or null with the error
// "Can not find property <key> in <host class>" when the host does not publish it. A property
// that exists but reads empty gives null without a message.
std::shared_ptr<Core::ObservableBase> FindHostProperty(const engine::SceneObject& object,
                                                       std::string_view key);

// The observable the host model of `object` publishes as `key`, when its value type is exactly
// T; empty otherwise. Only a missing host or a missing property is logged: a property of another
// value type is silently not a match.
template <typename T>
Core::ObservableData<T> FindObservable(const engine::SceneObject& object, std::string_view key) {
    return Core::ObservableData<T>::FromUntyped(FindHostProperty(object, key));
}

}  // namespace KelCommon::Utils::Helpers
