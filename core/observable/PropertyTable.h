#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/observable/ObservableData.h"

namespace KelCommon::Core {

// A model's published observables by property name: what binders, trigger components and the
// automation driver look up. A property either holds one observable or reads one on demand (a
// pass-through to another model's observable, which may be absent). A lookup with the wrong value
// type finds nothing rather than something it cannot use.
class PropertyTable {
public:
    template <typename T>
    void Add(std::string name, ObservableData<T> observable) {
        AddEntry(std::move(name), typeid(T), [observable] { return observable.Untyped(); });
    }

    // A property read anew on every lookup; `read` may return an empty handle.
    template <typename T>
    void AddPassThrough(std::string name, std::function<ObservableData<T>()> read) {
        AddEntry(std::move(name), typeid(T), [read = std::move(read)] {
            const ObservableData<T> observable = read();
            return observable ? observable.Untyped() : nullptr;
        });
    }

    bool Has(std::string_view name) const { return FindEntry(name) != nullptr; }
    // The value type of a property, or nullptr when there is no such property.
    const std::type_info* TypeOf(std::string_view name) const;

    // The observable of property `name` when its value type is exactly T; empty otherwise.
    template <typename T>
    ObservableData<T> Find(std::string_view name) const {
        const Entry* entry = FindEntry(name);
        if (!entry || *entry->valueType != typeid(T)) return nullptr;
        return ObservableData<T>::FromUntyped(entry->read());
    }

    // The observable of property `name` whatever its type; nullptr when absent or empty.
    std::shared_ptr<ObservableBase> FindUntyped(std::string_view name) const;

    std::vector<std::string_view> Names() const;

private:
    struct Entry {
        std::string name;
        const std::type_info* valueType;
        std::function<std::shared_ptr<ObservableBase>()> read;
    };

    void AddEntry(std::string name, const std::type_info& valueType,
                  std::function<std::shared_ptr<ObservableBase>()> read);
    const Entry* FindEntry(std::string_view name) const;

    std::vector<Entry> _entries;  // a model has a dozen at most: a list reads fastest
};

}  // namespace KelCommon::Core
