#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class World;

// A node of the scene tree: a name, an active flag, a tag, a layer, a transform, components and
// children. The tree owns it; hold a WeakRef<SceneObject> anywhere else. Create objects through
// World::CreateObject or a prefab; destroy them with Destroy(), which takes effect at the end of
// the frame (until then the object stays reachable, but its components are no longer stepped).
class SceneObject final : public Trackable {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    World& GetWorld() const { return *_world; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // "Root/Child/Grandchild", for logs and the automation driver.
    std::string Path() const;

    bool IsActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active.
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    // Components below that become active come alive and are enabled; those that stop being
    // active are disabled, at once.
    void SetActive(bool active);

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    // Index into the world's layer table, 0..31.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    SceneObject* Parent() const { return _parent; }
    SceneObject& Root();
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& Child(std::size_t index) const { return *_children[index]; }
    bool IsAncestorOf(const SceneObject& other) const;
    // Moves under `parent` (null: the scene root), last among its children. With keepWorldPose
    // the world position, rotation and scale stay; without, the local ones do. Refuses (returns
    // false, logs an error) to move an object under itself or one of its descendants.
    bool SetParent(SceneObject* parent, bool keepWorldPose = true);
    void SetSiblingIndex(std::size_t index);

    // A relative path: names separated by '/', ".." for the parent, "." for this object.
    // The first child with a matching name is taken at each step. Null when nothing matches.
    SceneObject* FindChild(std::string_view path) const;
    // Depth-first below this object (not itself), first match.
    SceneObject* FindDescendant(std::string_view name) const;

    // Adds a component. On an object active in the hierarchy it comes alive (OnAlive, OnEnabled)
    // before this returns, so pass what OnAlive needs to the constructor.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }
    Component& Attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Finds by dynamic type, so interfaces that components implement work too.
    template <typename T>
    T* FindComponent() const;
    template <typename T>
    std::vector<T*> FindComponents() const;
    // This object first, then each ancestor up to the root.
    template <typename T>
    T* FindComponentInParents() const;
    // This object first, then its descendants depth-first; inactive ones included unless told.
    template <typename T>
    T* FindComponentInChildren(bool includeInactive = true) const;
    template <typename T>
    std::vector<T*> FindComponentsInChildren(bool includeInactive = true) const;

    // Destroys the object and everything below it at the end of the frame. What is below it now
    // goes too, even if it is moved elsewhere before then.
    void Destroy();
    bool IsDestroying() const { return _destroying; }

    // The object is not destroyed by World::UnloadScene. A child is first moved to the root
    // (keeping its world pose): only whole trees survive.
    void KeepAcrossScenes();
    bool IsKeptAcrossScenes() const { return _keptAcrossScenes; }

    // Physics delivers contacts through these; they reach every enabled component of the object.
    void SendTriggerEnter(Collider& other);
    void SendTriggerExit(Collider& other);
    void SendCollision(const Collision& collision);

private:
    friend class World;

    void UpdateActiveInHierarchy();
    void RefreshComponents();
    void MarkDestroying();
    template <typename Visit>
    void ForEachEnabledComponent(Visit visit);

    World* _world;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;
    bool _keptAcrossScenes = false;
    SceneObject* _parent = nullptr;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<SceneObject>> _children;
};

template <typename T>
T* SceneObject::FindComponent() const {
    for (const auto& component : _components) {
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::FindComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    return found;
}

template <typename T>
T* SceneObject::FindComponentInParents() const {
    for (const SceneObject* object = this; object; object = object->_parent) {
        if (T* found = object->FindComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
T* SceneObject::FindComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* found = FindComponent<T>()) return found;
    for (const auto& child : _children) {
        if (T* found = child->FindComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::FindComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !_activeInHierarchy) return found;
    for (T* match : FindComponents<T>()) found.push_back(match);
    for (const auto& child : _children) {
        for (T* match : child->FindComponentsInChildren<T>(includeInactive)) found.push_back(match);
    }
    return found;
}

}  // namespace engine
