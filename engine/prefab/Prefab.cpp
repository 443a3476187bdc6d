/*
 * Builds live objects from a prefab's flat node list. A first pass creates the objects with their
 * poses and components, and a second writes the fields, because a reference may point to a node
 * later in the list. Objects are stored in node order, so a node index finds its object directly.
 */
#include "engine/prefab/Prefab.h"

#include "engine/prefab/ComponentFactory.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject& Prefab::Instantiate(World& world, SceneObject* parent) const {
    const PrefabNode& root = _nodes.front();
    // Only position and rotation can be replaced by the caller; the root's scale comes from the
    // prefab in both overloads.
    return Instantiate(world, parent, root.position, root.rotation);
}

SceneObject& Prefab::Instantiate(World& world, SceneObject* parent, const glm::vec3& localPosition,
                                 const glm::quat& localRotation) const {
    std::vector<SceneObject*> objects;
    objects.reserve(_nodes.size());
    // The root stays inactive while the tree is built, so nothing comes alive half-filled.
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        const PrefabNode& node = _nodes[i];
        // Parents precede children in the list, so the parent's object already exists.
        SceneObject* under = i == 0 ? parent : objects[node.parent];
        SceneObject& object = world.CreateObject(node.name);
        object.SetActive(i == 0 ? false : node.active);
        object.SetParent(under, false);
        object.SetTag(node.tag);
        object.SetLayer(node.layer);
        if (i == 0) {
            object.GetTransform().SetLocalPose(localPosition, localRotation);
        } else {
            object.GetTransform().SetLocalPose(node.position, node.rotation);
        }
        object.GetTransform().SetLocalScale(node.scale);
        for (const auto& spec : node.components) {
            Component& component = object.Attach(spec->type->Create());
            component.SetEnabled(spec->enabled);
        }
        objects.push_back(&object);
    }
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        const auto& components = _nodes[i].components;
        const auto& attached = objects[i]->Components();
        for (std::size_t c = 0; c < components.size(); ++c) {
            // Links hold indices local to the prefab that declared them: node 2 with linkBase 5 is
            // objects[7].
            InstanceLinks links(&objects, components[c]->linkBase);
            for (const auto& field : components[c]->fields) field(*attached[c], links);
        }
    }
    objects.front()->SetActive(_nodes.front().active);
    return *objects.front();
}

}  // namespace engine
