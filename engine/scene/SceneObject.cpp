/*
 * Maintains the tree of objects. Each object owns its children and components, a parentless one is
 * owned by the world's root list, and _parent only points back, so reparenting means moving the
 * owning pointer between lists. Activity flows from parent to child and reaches the components
 * through Refresh, whose hooks may change the tree while it is being walked. Destroying marks a
 * whole subtree and queues its top with the world, leaving the tree in place until then.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : _world(&world), _name(std::move(name)), _transform(*this) {}

// Children and components go first, while this object is still whole for their destructors.
SceneObject::~SceneObject() {
    _children.clear();
    _components.clear();
}

std::string SceneObject::Path() const {
    std::string path = _name;
    for (const SceneObject* object = _parent; object; object = object->_parent) {
        path = object->_name + "/" + path;
    }
    return path;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    UpdateActiveInHierarchy();
}

void SceneObject::UpdateActiveInHierarchy() {
    bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    // Children depend on this object only through this flag, so when it is unchanged the whole
    // subtree can be skipped.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    RefreshComponents();
    // Hooks may add or move children; those keep their own state, so walk the ones present now.
    std::vector<SceneObject*> children;
    children.reserve(_children.size());
    for (const auto& child : _children) children.push_back(child.get());
    for (SceneObject* child : children) {
        // A hook may have moved the child elsewhere, and SetParent has then updated it under its
        // new parent.
        if (child->_parent == this) child->UpdateActiveInHierarchy();
    }
}

void SceneObject::RefreshComponents() {
    // By index: a hook may add components to this object.
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->Refresh();
}

void SceneObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < LayerTable::kCount);
    // Where asserts are compiled out, an index out of range leaves the old layer in place.
    if (layer >= 0 && layer < LayerTable::kCount) _layer = layer;
}

SceneObject& SceneObject::Root() {
    SceneObject* object = this;
    while (object->_parent) object = object->_parent;
    return *object;
}

bool SceneObject::IsAncestorOf(const SceneObject& other) const {
    for (const SceneObject* object = other._parent; object; object = object->_parent) {
        if (object == this) return true;
    }
    return false;
}

bool SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == _parent) return true;
    // A cycle would cut the subtree off from the roots, owning itself, and every walk up _parent
    // would loop forever.
    if (parent == this || (parent && IsAncestorOf(*parent))) {
        Log::Error("Cannot move \"" + Path() + "\" under itself or one of its descendants");
        return false;
    }
    assert(!parent || &parent->GetWorld() == _world);

    // Taken before the move, while the old parent still determines the world pose.
    glm::vec3 worldPosition = _transform.Position();
    glm::quat worldRotation = _transform.Rotation();
    glm::vec3 worldScale = _transform.LossyScale();

    auto& from = _parent ? _parent->_children : _world->RootList();
    // From the back: objects just created (prefab instances) are the last roots.
    auto last =
        std::find_if(from.rbegin(), from.rend(), [this](const auto& child) { return child.get() == this; });
    assert(last != from.rend());
    // The base of a reverse iterator lies one past its element: for the last of five roots it is
    // end(), and prev gives index 4, the one to erase.
    auto it = std::prev(last.base());
    // Ownership has to leave the list before the erase, which would otherwise delete this object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    auto& to = parent ? parent->_children : _world->RootList();
    to.push_back(std::move(self));
    _parent = parent;
    // Only a root carries this flag; KeepAcrossScenes therefore detaches first and sets it
    // afterwards.
    if (parent) _keptAcrossScenes = false;
    if (parent && parent->_destroying) MarkDestroying();
    // Marked with a dying tree and taken out of it: it goes at the end of the frame all the same,
    // rather than linger with components that will never run again.
    if (_destroying && !(parent && parent->_destroying)) _world->QueueDestroy(*this);

    if (keepWorldPose) {
        _transform.SetPositionAndRotation(worldPosition, worldRotation);
        glm::vec3 parentScale = parent ? parent->GetTransform().LossyScale() : glm::vec3(1.0f);
        glm::vec3 local = worldScale;
        // Per axis, a world scale of 6 under a parent scale of 2 becomes 3 locally. Under a zero
        // scale no local value can restore it, so 0 avoids the division.
        for (int i = 0; i < 3; ++i) local[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : 0.0f;
        _transform.SetLocalScale(local);
    } else {
        _transform.MarkWorldDirty();
    }
    // Comes last because it can run hooks, which should find the new parent and pose in place.
    UpdateActiveInHierarchy();
    return true;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = _parent ? _parent->_children : _world->RootList();
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    assert(it != siblings.end());
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    // The index counts the siblings without this object: moving A to 1 in A, B, C gives B, A, C.
    // Anything past the end means last.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// Follows the path one step at a time, so "body/../wheel" enters body, climbs back and takes
// wheel. An empty path gives this object, and climbing above a root gives null. Among siblings of
// the same name only the first is tried: if it lacks the next step, the search fails even when a
// later one has it.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* object = this;
    while (object && !path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (step.empty() || step == ".") continue;
        if (step == "..") {
            object = object->_parent;
            continue;
        }
        const SceneObject* next = nullptr;
        for (const auto& child : object->_children) {
            if (child->_name == step) {
                next = child.get();
                break;
            }
        }
        object = next;
    }
    return const_cast<SceneObject*>(object);
}

// Depth first, so a match deep inside the first child wins over a direct child that comes second.
SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) return child.get();
        if (SceneObject* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    assert(component && !component->_object);
    // Refers to the component itself and not to its place in the vector, so it stays valid when a
    // hook run by Refresh attaches more components and the vector grows.
    Component& attached = *component;
    attached._object = this;
    // Nothing comes alive on an object that is on its way out.
    if (_destroying) attached._destroying = true;
    _components.push_back(std::move(component));
    attached.Refresh();
    return attached;
}

void SceneObject::Destroy() {
    if (_destroying) return;
    MarkDestroying();
    // Only the top is queued, since the descendants are owned by it and go with it.
    _world->QueueDestroy(*this);
}

void SceneObject::MarkDestroying() {
    _destroying = true;
    // Set directly, without Component::Destroy, so components are silenced at once but not queued
    // one by one. No OnDisabled is sent here.
    for (const auto& component : _components) component->_destroying = true;
    for (const auto& child : _children) child->MarkDestroying();
}

void SceneObject::KeepAcrossScenes() {
    if (_parent) SetParent(nullptr, true);
    _keptAcrossScenes = true;
}

template <typename Visit>
void SceneObject::ForEachEnabledComponent(Visit visit) {
    // The size is read again on each pass because a hook may attach components; one that is
    // enabled straight away gets this same message too.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (component.IsActiveAndEnabled()) visit(component);
    }
}

void SceneObject::SendTriggerEnter(Collider& other) {
    ForEachEnabledComponent([&other](Component& component) { component.OnTriggerEnter(other); });
}

void SceneObject::SendTriggerExit(Collider& other) {
    ForEachEnabledComponent([&other](Component& component) { component.OnTriggerExit(other); });
}

void SceneObject::SendCollision(const Collision& collision) {
    ForEachEnabledComponent([&collision](Component& component) { component.OnCollision(collision); });
}

}  // namespace engine
