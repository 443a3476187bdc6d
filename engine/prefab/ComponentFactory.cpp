/*
 * Keeps component types by name, creating a type's prototype on the first request and reusing it
 * afterwards.
 */
#include "engine/prefab/ComponentFactory.h"

#include <cassert>

namespace engine {

const Component& ComponentType::Prototype() const {
    if (!_prototype) _prototype = _create();
    return *_prototype;
}

void ComponentFactory::Add(std::string name, std::unique_ptr<TableHolder> table,
                           ComponentType::Creator create, ComponentType::Parser parse) {
    assert(!_types.contains(name) && "a component type is registered once");
    // The parse function made in Register points into this table, so the factory must keep it
    // alive.
    _tables.push_back(std::move(table));
    _types[name] = std::make_unique<ComponentType>(name, std::move(create), std::move(parse));
}

const ComponentType* ComponentFactory::Find(std::string_view name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : it->second.get();
}

std::vector<std::string> ComponentFactory::Names() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, type] : _types) names.push_back(name);
    return names;
}

}  // namespace engine
