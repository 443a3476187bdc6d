/*
 * Turns a prefab's JSON into a flat node list and refuses the whole prefab if anything in it is
 * wrong. ReadNode adds a node, or a nested template's nodes, and then descends through
 * ReadChildren, so parents land before their children. References met in component fields wait in
 * the FieldReader until ResolveReferences, which needs the finished list because a path may lead
 * to a node read later. Reading carries on after most errors, so one load can report several.
 */
#include "engine/prefab/PrefabLoader.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/json/JsonText.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/prefab/Prefab.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/LayerTable.h"

namespace engine {

namespace {

// Deeper trees than any scene needs are refused: reading them would recurse without bound.
constexpr int kMostNesting = 100;

// A key that ReadNode or its helpers read must also be listed here, or files using it are refused
// as having an unknown key.
constexpr std::array<std::string_view, 8> kNodeKeys = {"name",      "active",     "tag",      "layer",
                                                       "transform", "components", "children", "template"};

std::string KnownNodeKeys() {
    std::string known;
    for (std::string_view key : kNodeKeys) known += (known.empty() ? "" : ", ") + std::string(key);
    return known;
}

bool IsNodeKey(std::string_view key) {
    for (std::string_view each : kNodeKeys) {
        if (each == key) return true;
    }
    return false;
}

// Reads object[key] into `target` when the key is there; false, with the error, when it holds
// another kind of value.
template <typename T>
bool ReadOptional(const nlohmann::json& object, const char* key, FieldReader& reader, T& target) {
    // A missing key leaves target as it was: the default for a new node, or the template's value
    // for a template instance.
    const auto found = object.find(key);
    if (found == object.end()) return true;
    auto scope = reader.At(key);
    if constexpr (std::is_same_v<T, bool>) {
        if (!found->is_boolean()) return reader.Expected("true or false", *found);
    } else {
        if (!found->is_string()) return reader.Expected("a string", *found);
    }
    target = found->template get<T>();
    return true;
}

// Reads one prefab's tree into a flat node list, inlining nested templates.
class TreeReader {
public:
    TreeReader(FieldReader& reader, ResourceStore& store) : _reader(reader), _store(store) {}

    // ReadNode on the root comes first, then ResolveReferences, and TakeNodes last, since it
    // empties the list.
    bool ReadNode(const nlohmann::json& node, std::size_t parent, const std::string& defaultName);
    bool ResolveReferences();
    std::vector<PrefabNode> TakeNodes() { return std::move(_nodes); }

private:
    bool ReadTemplateInstance(const nlohmann::json& node, std::size_t parent);
    bool ReadNodeSettings(const nlohmann::json& node, PrefabNode& target);
    bool ReadTransform(const nlohmann::json& transform, PrefabNode& target);
    bool ReadComponents(const nlohmann::json& components, std::size_t node);
    bool ReadChildren(const nlohmann::json& children, std::size_t node);
    std::size_t FindPath(std::size_t from, const std::string& path, std::string& problem) const;

    FieldReader& _reader;
    ResourceStore& _store;
    // Indices stay valid while reading because nodes are only appended. References to elements do
    // not, as an append may reallocate the vector.
    std::vector<PrefabNode> _nodes;
    // Counts the ReadChildren calls in progress.
    int _nesting = 0;
};

bool TreeReader::ReadNode(const nlohmann::json& node, std::size_t parent, const std::string& defaultName) {
    if (!node.is_object()) return _reader.Expected("an object", node);
    bool ok = true;
    for (const auto& [key, value] : node.items()) {
        if (!IsNodeKey(key)) {
            auto scope = _reader.At(key);
            // The new result stands before "&& ok" here and below. The other way round, the first
            // error would short-circuit the later reads and hide their errors.
            ok = _reader.Fail("unknown key \"" + key + "\" (known: " + KnownNodeKeys() + ")") && ok;
        }
    }
    // defaultName is not used for a template instance, whose root keeps the template's name unless
    // "name" is given.
    if (node.contains("template")) return ReadTemplateInstance(node, parent) && ok;

    // Kept as an index because ReadChildren appends to _nodes. ReadNodeSettings can take a
    // reference, as it adds no nodes.
    std::size_t index = _nodes.size();
    _nodes.emplace_back();
    _nodes[index].name = defaultName;
    _nodes[index].parent = parent;
    ok = ReadNodeSettings(node, _nodes[index]) && ok;
    if (node.contains("components")) ok = ReadComponents(node["components"], index) && ok;
    if (node.contains("children")) ok = ReadChildren(node["children"], index) && ok;
    return ok;
}

bool TreeReader::ReadTemplateInstance(const nlohmann::json& node, std::size_t parent) {
    const nlohmann::json& name = node["template"];
    const Prefab* nested = nullptr;
    {
        auto scope = _reader.At("template");
        if (!name.is_string()) return _reader.Expected("a template name", name);
        nested = _store.GetNestedPrefab(name.get<std::string>(), _reader);
    }
    if (!nested) return false;

    // The template's nodes come in as they are, shifted to their place in this list.
    std::size_t base = _nodes.size();
    for (const PrefabNode& source : nested->Nodes()) {
        PrefabNode copy = source;
        // The template's root hangs under the instance's parent, and other nodes move by base:
        // with base 5, parent 2 becomes 7.
        copy.parent = source.parent == PrefabNode::kNoParent ? parent : source.parent + base;
        for (auto& component : copy.components) {
            // Components are shared with the loaded template through const pointers, so each is
            // copied before its linkBase changes. Offsets add up through nested templates: a
            // linkBase of 2 becomes 7 at base 5. The links inside the fields stay shared and
            // unshifted.
            auto shifted = std::make_shared<PrefabComponent>(*component);
            shifted->linkBase += base;
            component = std::move(shifted);
        }
        _nodes.push_back(std::move(copy));
    }
    // What the instance says about its root overrides the template's.
    bool ok = ReadNodeSettings(node, _nodes[base]);
    // These are appended after the template's own components. Their linkBase stays 0, because
    // their paths are resolved against this list.
    if (node.contains("components")) ok = ReadComponents(node["components"], base) && ok;
    if (node.contains("children")) ok = ReadChildren(node["children"], base) && ok;
    return ok;
}

bool TreeReader::ReadNodeSettings(const nlohmann::json& node, PrefabNode& target) {
    bool ok = ReadOptional(node, "name", _reader, target.name);
    ok = ReadOptional(node, "active", _reader, target.active) && ok;
    ok = ReadOptional(node, "tag", _reader, target.tag) && ok;
    if (node.contains("layer")) {
        auto scope = _reader.At("layer");
        const nlohmann::json& layer = node["layer"];
        // A layer is given by name or by integer index. Unlike integer fields, 3.0 is refused
        // here, because is_number_integer looks at how the number is stored.
        if (layer.is_string()) {
            int index = _store.Layers().NameToLayer(layer.get<std::string>());
            if (index < 0) {
                ok = _reader.Fail("unknown layer " + DescribeJsonValue(layer)) && ok;
            } else {
                target.layer = index;
            }
        } else if (layer.is_number_integer() && layer.get<std::int64_t>() >= 0 &&
                   layer.get<std::int64_t>() < LayerTable::kCount) {
            target.layer = layer.get<int>();
        } else {
            ok = _reader.Expected("a layer name or an index 0..31", layer) && ok;
        }
    }
    if (node.contains("transform")) {
        auto scope = _reader.At("transform");
        ok = ReadTransform(node["transform"], target) && ok;
    }
    return ok;
}

bool TreeReader::ReadTransform(const nlohmann::json& transform, PrefabNode& target) {
    if (!transform.is_object()) return _reader.Expected("an object", transform);
    bool ok = true;
    // Keys that are absent keep the target's current pose, so an instance can move a template and
    // retain its rotation and scale. A failed read may leave a vector half written, which does no
    // harm because ReadPrefab then returns no prefab.
    for (const auto& [key, value] : transform.items()) {
        auto scope = _reader.At(key);
        if (key == "position") {
            ok = ReadNumbers(value, _reader, 3, &target.position[0]) && ok;
        } else if (key == "rotation") {
            ok = ReadEulerRotation(value, _reader, target.rotation) && ok;
        } else if (key == "scale") {
            // A single number scales evenly: 2 becomes (2, 2, 2).
            if (value.is_number()) {
                float uniform = 1.0f;
                ok = ReadFloat(value, _reader, uniform) && ok;
                target.scale = glm::vec3(uniform);
            } else {
                ok = ReadNumbers(value, _reader, 3, &target.scale[0]) && ok;
            }
        } else {
            ok = _reader.Fail("unknown key \"" + key + "\" (known: position, rotation, scale)") && ok;
        }
    }
    return ok;
}

bool TreeReader::ReadComponents(const nlohmann::json& components, std::size_t node) {
    auto listScope = _reader.At("components");
    if (!components.is_array()) return _reader.Expected("an array of components", components);
    bool ok = true;
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto scope = _reader.At(i);
        const nlohmann::json& data = components[i];
        if (!data.is_object()) {
            ok = _reader.Expected("a component object", data) && ok;
            continue;
        }
        // contains must be tested first, as operator[] on a const object requires the key to
        // exist. The null below gives Expected a value to describe when the key is missing.
        if (!data.contains("type") || !data["type"].is_string()) {
            auto typeScope = _reader.At("type");
            ok = _reader.Expected("a component type name",
                                  data.contains("type") ? data["type"] : nlohmann::json()) &&
                 ok;
            continue;
        }
        std::string typeName = data["type"].get<std::string>();
        const ComponentType* type = _store.Factory().Find(typeName);
        if (!type) {
            auto typeScope = _reader.At("type");
            ok = _reader.Fail("unknown component \"" + typeName + "\"") && ok;
            continue;
        }
        auto spec = std::make_shared<PrefabComponent>();
        spec->type = type;
        ok = ReadOptional(data, "enabled", _reader, spec->enabled) && ok;
        // Relative paths in the fields start from this node. It is cleared afterwards so that a
        // reference read outside a component's fields is reported as an error.
        _reader.SetCurrentNode(node);
        ok = type->ParseFields(data, _reader, spec->fields) && ok;
        _reader.ClearCurrentNode();
        // Added even if its fields failed, so a reference to this component type does not also
        // report it as absent.
        _nodes[node].components.push_back(std::move(spec));
    }
    return ok;
}

bool TreeReader::ReadChildren(const nlohmann::json& children, std::size_t node) {
    auto listScope = _reader.At("children");
    if (!children.is_array()) return _reader.Expected("an array of objects", children);
    // Returns before the counter is raised, so it stays balanced. Nodes may sit up to 100 levels
    // below the root; one at level 100 may not have a "children" key, even an empty one. Nodes
    // that come in from templates are not counted.
    if (_nesting == kMostNesting)
        return _reader.Fail("objects nest deeper than " + std::to_string(kMostNesting) + " levels");
    ++_nesting;
    bool ok = true;
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto scope = _reader.At(i);
        // Children without a name are called "Object", which is also the name a path would have to
        // use for them.
        ok = ReadNode(children[i], node, "Object") && ok;
    }
    --_nesting;
    return ok;
}

// Walks a relative path over the node list; kUnresolved with `problem` set when it leads nowhere.
std::size_t TreeReader::FindPath(std::size_t from, const std::string& path, std::string& problem) const {
    std::size_t at = from;
    std::string_view rest = path;
    // A leading slash starts from node 0, the root of the prefab being read, whatever node the
    // reference came from.
    if (rest.starts_with('/')) {
        at = 0;
        rest.remove_prefix(1);
    }
    // Takes one step per turn. Given 0 Room, 1 Desk under 0, 2 Target under 1 and 3 Lamp under 0,
    // "../Desk/Target" from 3 goes to 0, then 1, then 2.
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view step = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Doubled or trailing slashes change nothing, and "." alone gives the starting node.
        if (step.empty() || step == ".") continue;
        if (step == "..") {
            if (_nodes[at].parent == PrefabNode::kNoParent) {
                problem = "it leads out of the prefab";
                return NodeLink::kUnresolved;
            }
            at = _nodes[at].parent;
            continue;
        }
        std::size_t next = NodeLink::kUnresolved;
        // Children come after their parent, so the search starts just past it. Among siblings of
        // the same name the first in the list wins.
        for (std::size_t i = at + 1; i < _nodes.size(); ++i) {
            if (_nodes[i].parent == at && _nodes[i].name == step) {
                next = i;
                break;
            }
        }
        if (next == NodeLink::kUnresolved) {
            problem = "\"" + _nodes[at].name + "\" has no child \"" + std::string(step) + "\"";
            return next;
        }
        at = next;
    }
    return at;
}

bool TreeReader::ResolveReferences() {
    bool ok = true;
    for (auto& pending : _reader.TakePendingReferences()) {
        std::string problem;
        std::size_t target = FindPath(pending.fromNode, pending.path, problem);
        if (target == NodeLink::kUnresolved) {
            ok = _reader.FailAt(pending.pointer, "dangling reference \"" + pending.path + "\": " + problem) &&
                 ok;
            continue;
        }
        // No instance exists at load time, so the test runs on each component type's prototype.
        // References to an object or its transform carry no test.
        if (pending.test) {
            bool found = false;
            for (const auto& component : _nodes[target].components) {
                found = found || pending.test(component->type->Prototype());
            }
            if (!found) {
                ok = _reader.FailAt(pending.pointer, "dangling reference \"" + pending.path + "\": \"" +
                                                         _nodes[target].name + "\" has no " +
                                                         pending.typeName) &&
                     ok;
                continue;
            }
        }
        // The parsed field holds this same link, so it sees the index from here on. The index
        // counts within this prefab's list, and linkBase corrects it when the prefab is nested in
        // another.
        pending.link->node = target;
    }
    return ok;
}

}  // namespace

std::unique_ptr<Prefab> ReadPrefab(const nlohmann::json& root, std::string name, FieldReader& reader,
                                   ResourceStore& store) {
    TreeReader tree(reader, store);
    bool ok = tree.ReadNode(root, PrefabNode::kNoParent, name);
    // Runs even if reading failed, so dangling references are reported along with the other
    // errors.
    ok = tree.ResolveReferences() && ok;
    // Errors are checked as well as ok, because a parse can succeed with one recorded:
    // FieldReader::Reference reports a failure yet still returns a link. Errors the reader held
    // before this call also refuse the prefab.
    if (!ok || !reader.Ok()) return nullptr;
    return std::make_unique<Prefab>(std::move(name), tree.TakeNodes());
}

}  // namespace engine
