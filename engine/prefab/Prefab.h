#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/prefab/FieldReader.h"

namespace engine {

class ComponentType;
class SceneObject;
class World;

// A component of a prefab node: its type and its parsed field values.
struct PrefabComponent {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<FieldApply<Component>> fields;
    std::size_t linkBase = 0;  // where the prefab that declared it starts among the nodes
};

// One object of a prefab, in a flat list: parents come before their children.
struct PrefabNode {
    std::string name;
    bool active = true;
    std::string tag = "Untagged";
    int layer = 0;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::size_t parent = kNoParent;
    std::vector<std::shared_ptr<const PrefabComponent>> components;

    static constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);
};

// A loaded and checked scene template: an object tree with components and their fields, nested
// templates already inlined. Instantiating it cannot fail.
class Prefab {
public:
    Prefab(std::string name, std::vector<PrefabNode> nodes)
        : _name(std::move(name)), _nodes(std::move(nodes)) {}

    const std::string& Name() const { return _name; }
    const std::vector<PrefabNode>& Nodes() const { return _nodes; }

    // Builds the tree under `parent` (null: the scene root) at the prefab's own local pose, sets
    // every field, then activates it: components come alive in the tree's order, each already
    // holding its data and references. Returns the root.
    SceneObject& Instantiate(World& world, SceneObject* parent = nullptr) const;
    SceneObject& Instantiate(World& world, SceneObject* parent, const glm::vec3& localPosition,
                             const glm::quat& localRotation) const;

private:
    std::string _name;
    std::vector<PrefabNode> _nodes;
};

}  // namespace engine
