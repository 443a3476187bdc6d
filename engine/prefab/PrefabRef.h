#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Trackable.h"

namespace engine {

class Prefab;
class ResourceStore;
class SceneObject;

// A template named in data ("templates of other prefabs by name"), loaded from the resource store
// on first use. An empty reference, or one whose store is gone, yields nothing.
class PrefabRef {
public:
    PrefabRef() = default;
    PrefabRef(std::string name, ResourceStore& store);

    const std::string& Name() const { return _name; }
    bool IsSet() const { return !_name.empty(); }
    // The loaded template; null (with the load errors logged) if it cannot be loaded.
    const Prefab* Get() const;
    // Reads the template ahead of its first use, saying nothing: one that cannot be loaded is
    // reported by the use itself.
    void Preload() const;
    // Preload, then the template if it loaded (null, saying nothing, if it did not).
    const Prefab* Preloaded() const;
    // A new instance under `parent` (null: the scene root), or null if the template cannot be loaded.
    SceneObject* Instantiate(SceneObject* parent = nullptr) const;
    SceneObject* Instantiate(SceneObject* parent, const glm::vec3& localPosition,
                             const glm::quat& localRotation) const;

    friend bool operator==(const PrefabRef& a, const PrefabRef& b) { return a._name == b._name; }

private:
    std::string _name;
    WeakRef<ResourceStore> _store;
};

}  // namespace engine
