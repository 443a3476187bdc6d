#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefab/FieldTable.h"
#include "engine/scene/Component.h"

namespace engine {

// One registered component type: how to make it and which fields data may set.
class ComponentType {
public:
    using Creator = std::function<std::unique_ptr<Component>()>;
    using Parser =
        std::function<bool(const nlohmann::json&, FieldReader&, std::vector<FieldApply<Component>>&)>;

    ComponentType(std::string name, Creator create, Parser parse)
        : _name(std::move(name)), _create(std::move(create)), _parse(std::move(parse)) {}

    const std::string& Name() const { return _name; }
    std::unique_ptr<Component> Create() const { return _create(); }
    // Reads the component's data object (all members but "type" and "enabled").
    bool ParseFields(const nlohmann::json& object, FieldReader& reader,
                     std::vector<FieldApply<Component>>& out) const {
        return _parse(object, reader, out);
    }
    // A detached instance kept for type questions (does this type implement that interface?).
    const Component& Prototype() const;

private:
    std::string _name;
    Creator _create;
    Parser _parse;
    mutable std::unique_ptr<Component> _prototype;
};

// Component types by class name, for prefabs. Each library fills it through one registration
// function of its own (engine::RegisterPhysicsComponents(factory), ...), which the app calls,
// so static linking never drops a registration:
//   factory.Register<Spinner>("Spinner").Field("speed", &Spinner::speed);
class ComponentFactory {
public:
    // T must be default-constructible; its constructor must not reach the world (OnAlive does).
    template <typename T>
    FieldTable<T>& Register(std::string name);

    const ComponentType* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    struct TableHolder {
        virtual ~TableHolder() = default;
    };
    template <typename T>
    struct TypedTable final : TableHolder {
        FieldTable<T> table;
    };

    void Add(std::string name, std::unique_ptr<TableHolder> table, ComponentType::Creator create,
             ComponentType::Parser parse);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> _types;
    std::vector<std::unique_ptr<TableHolder>> _tables;
};

template <typename T>
FieldTable<T>& ComponentFactory::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    auto holder = std::make_unique<TypedTable<T>>();
    FieldTable<T>* table = &holder->table;
    std::string owner = name;
    auto create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    auto parse = [table, owner](const nlohmann::json& object, FieldReader& reader,
                                std::vector<FieldApply<Component>>& out) {
        std::vector<FieldApply<T>> fields;
        bool ok = table->ParseObject(object, reader, fields, owner, {"type", "enabled"});
        for (auto& field : fields) {
            out.push_back([field = std::move(field)](Component& component, const InstanceLinks& links) {
                field(static_cast<T&>(component), links);
            });
        }
        return ok;
    };
    Add(std::move(name), std::move(holder), create, parse);
    return *table;
}

}  // namespace engine
