/*
 * Resolves a template name to a Prefab at the moment of use, through a weak link to the store, and
 * builds instances from it. Both Instantiate overloads go through Get, which logs when the store
 * has gone; Preload and Preloaded meet the same case silently. No pointer is kept here, so each
 * call asks the store again.
 */
#include "engine/prefab/PrefabRef.h"

#include "engine/prefab/Prefab.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/World.h"

namespace engine {

PrefabRef::PrefabRef(std::string name, ResourceStore& store)
    : _name(std::move(name)), _store(WeakRef<ResourceStore>::To(&store)) {}

const Prefab* PrefabRef::Get() const {
    // Tested before the store, so a default-constructed reference, which has neither name nor
    // store, gives null without logging an error.
    if (_name.empty()) return nullptr;
    ResourceStore* store = _store.Get();
    if (!store) {
        Log::Error("Template \"" + _name + "\" is used after its world has gone");
        return nullptr;
    }
    return store->GetPrefab(_name);
}

void PrefabRef::Preload() const {
    if (ResourceStore* store = _store.Get(); store && !_name.empty()) store->PreloadPrefab(_name);
}

const Prefab* PrefabRef::Preloaded() const {
    Preload();
    ResourceStore* store = _store.Get();
    return store && !_name.empty() ? store->LoadedPrefab(_name) : nullptr;
}

SceneObject* PrefabRef::Instantiate(SceneObject* parent) const {
    const Prefab* prefab = Get();
    // A parent's own world takes precedence, so parent and child never end up in different worlds.
    World* world = parent ? &parent->GetWorld() : World::Current();
    if (!prefab || !world) return nullptr;
    return &prefab->Instantiate(*world, parent);
}

SceneObject* PrefabRef::Instantiate(SceneObject* parent, const glm::vec3& localPosition,
                                    const glm::quat& localRotation) const {
    const Prefab* prefab = Get();
    World* world = parent ? &parent->GetWorld() : World::Current();
    if (!prefab || !world) return nullptr;
    return &prefab->Instantiate(*world, parent, localPosition, localRotation);
}

}  // namespace engine
