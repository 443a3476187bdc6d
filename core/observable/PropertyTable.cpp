/*
 * Stores published properties in the order they were added and finds them by a linear scan on the
 * name. Each entry pairs a value type with a read function, which runs at lookup time rather than
 * at publication.
 */
#include "core/observable/PropertyTable.h"

#include <cassert>

namespace KelCommon::Core {

void PropertyTable::AddEntry(std::string name, const std::type_info& valueType,
                             std::function<std::shared_ptr<ObservableBase>()> read) {
    // The scan stops at the first match, so a second entry of the same name could never be
    // reached.
    assert(!Has(name) && "a property name is published once");
    _entries.push_back({std::move(name), &valueType, std::move(read)});
}

const PropertyTable::Entry* PropertyTable::FindEntry(std::string_view name) const {
    for (const Entry& entry : _entries)
        if (entry.name == name) return &entry;
    return nullptr;
}

const std::type_info* PropertyTable::TypeOf(std::string_view name) const {
    const Entry* entry = FindEntry(name);
    return entry ? entry->valueType : nullptr;
}

std::shared_ptr<ObservableBase> PropertyTable::FindUntyped(std::string_view name) const {
    const Entry* entry = FindEntry(name);
    return entry ? entry->read() : nullptr;
}

// The views point into the entries' own strings; use them before another property is added, since
// growing the list can move those strings.
std::vector<std::string_view> PropertyTable::Names() const {
    std::vector<std::string_view> names;
    for (const Entry& entry : _entries) names.push_back(entry.name);
    return names;
}

}  // namespace KelCommon::Core
