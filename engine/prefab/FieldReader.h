#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Component;
class ResourceStore;
class SceneObject;

// The objects of one prefab instance, by node index, for values that refer to objects.
// `base` is where the prefab that owns the value starts among the instance's nodes (a template
// nested in another is inlined at an offset).
class InstanceLinks {
public:
    InstanceLinks() = default;
    InstanceLinks(const std::vector<SceneObject*>* objects, std::size_t base)
        : _objects(objects), _base(base) {}
    SceneObject* Object(std::size_t node) const {
        if (!_objects || _base + node >= _objects->size()) return nullptr;
        return (*_objects)[_base + node];
    }

private:
    const std::vector<SceneObject*>* _objects = nullptr;
    std::size_t _base = 0;
};

// A parsed field value, ready to be written into a fresh instance.
template <typename T>
using FieldApply = std::function<void(T&, const InstanceLinks&)>;

// A reference read from a prefab, pointing at a node once the whole tree has been read.
struct NodeLink {
    static constexpr std::size_t kUnresolved = static_cast<std::size_t>(-1);
    std::size_t node = kUnresolved;
};

// Load-time context for reading field values: where in which file we are (for error messages),
// the resource store (for templates), and the references waiting for the tree to be complete.
class FieldReader {
public:
    using ComponentTest = bool (*)(const Component&);

    FieldReader(std::string label, ResourceStore* store) : _label(std::move(label)), _store(store) {}

    // Records "<file>: <json pointer>: <message>" and returns false.
    bool Fail(std::string_view message);
    // The same at a pointer recorded earlier.
    bool FailAt(const std::string& pointer, std::string_view message);
    // "expected <what>, found <value>".
    bool Expected(std::string_view what, const nlohmann::json& found);
    const std::vector<std::string>& Errors() const { return _errors; }
    bool Ok() const { return _errors.empty(); }
    const std::string& Label() const { return _label; }

    // Steps into a member or an element for as long as the scope lives.
    class Scope {
    public:
        Scope(FieldReader& reader, std::string step);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldReader& _reader;
        std::size_t _length;
    };
    Scope At(std::string_view key);
    Scope At(std::size_t index);
    // The JSON pointer of the value being read ("/children/2/components/0/speed").
    const std::string& Pointer() const { return _pointer; }

    ResourceStore* Store() const { return _store; }

    // A reference by relative path from the node being read. `test` (may be null) says whether a
    // component of the target will do; `typeName` names the type for the error message.
    std::shared_ptr<const NodeLink> Reference(std::string_view path, ComponentTest test,
                                              std::string typeName);
    // The prefab loader says which node's fields are being read; outside a prefab (data records)
    // there is none and references are errors.
    void SetCurrentNode(std::size_t node) { _currentNode = node; }
    void ClearCurrentNode() { _currentNode = NodeLink::kUnresolved; }

    struct PendingReference {
        std::string pointer;
        std::string path;
        std::size_t fromNode;
        ComponentTest test;
        std::string typeName;
        std::shared_ptr<NodeLink> link;
    };
    std::vector<PendingReference> TakePendingReferences() { return std::move(_pending); }

private:
    std::string _label;
    ResourceStore* _store;
    std::string _pointer;
    std::vector<std::string> _errors;
    std::size_t _currentNode = NodeLink::kUnresolved;
    std::vector<PendingReference> _pending;
};

// A readable name for a C++ type, for error messages.
std::string ReadableTypeName(const std::type_info& type);

}  // namespace engine
