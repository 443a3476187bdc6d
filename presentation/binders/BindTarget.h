#pragma once

#include "engine/base/Trackable.h"
#include "engine/scene/SceneObject.h"

namespace KelCommon::Binders {

// What a binder drives on its own object: the first component of type C there, or, for the
// object and its transform, those themselves.
template <typename C>
struct BindTarget {
    static engine::WeakRef<C> Find(engine::SceneObject& object) {
        return engine::WeakRef<C>::To(object.FindComponent<C>());
    }
};

template <>
struct BindTarget<engine::SceneObject> {
    static engine::WeakRef<engine::SceneObject> Find(engine::SceneObject& object) {
        return engine::WeakRef<engine::SceneObject>::To(&object);
    }
};

template <>
struct BindTarget<engine::Transform> {
    static engine::WeakRef<engine::Transform> Find(engine::SceneObject& object) {
        return engine::WeakRef<engine::Transform>::To(&object.GetTransform());
    }
};

}  // namespace KelCommon::Binders
