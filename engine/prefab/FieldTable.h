#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/prefab/FieldCodecs.h"

namespace engine {

// The fields of a component type (or of a record) that data files may set, by name:
//   table.Field("speed", &Spinner::speed).Field("target", &Spinner::target);
// Members of base classes work too. Keys of the data object that name no field are errors.
template <typename T>
class FieldTable {
public:
    using Parser = std::function<bool(const nlohmann::json&, FieldReader&, FieldApply<T>&)>;

    template <typename V, typename C>
    FieldTable& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or one of its bases");
        return Custom(std::move(name),
                      [member](const nlohmann::json& value, FieldReader& reader, FieldApply<T>& out) {
                          FieldApply<V> write;
                          if (!FieldCodec<V>::Parse(value, reader, write)) return false;
                          out = [member, write = std::move(write)](T& target, const InstanceLinks& links) {
                              write(static_cast<C&>(target).*member, links);
                          };
                          return true;
                      });
    }

    // A field read by hand, for values no codec covers.
    FieldTable& Custom(std::string name, Parser parser) {
        _fields.emplace_back(std::move(name), std::move(parser));
        return *this;
    }

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& field : _fields) names.push_back(field.first);
        return names;
    }

    // Reads every member of `object` but the `reserved` ones. `owner` names the type in errors.
    bool ParseObject(const nlohmann::json& object, FieldReader& reader, std::vector<FieldApply<T>>& out,
                     std::string_view owner, std::initializer_list<std::string_view> reserved = {}) const {
        if (!object.is_object()) return reader.Expected("an object", object);
        bool ok = true;
        for (const auto& [key, value] : object.items()) {
            bool isReserved = false;
            for (std::string_view name : reserved) isReserved = isReserved || key == name;
            if (isReserved) continue;
            auto scope = reader.At(key);
            const Parser* parser = Find(key);
            if (!parser) {
                ok = reader.Fail("unknown field \"" + key + "\" of " + std::string(owner) + KnownFields()) &&
                     ok;
                continue;
            }
            FieldApply<T> apply;
            if ((*parser)(value, reader, apply)) {
                out.push_back(std::move(apply));
            } else {
                ok = false;
            }
        }
        return ok;
    }

private:
    const Parser* Find(std::string_view name) const {
        for (const auto& field : _fields) {
            if (field.first == name) return &field.second;
        }
        return nullptr;
    }

    std::string KnownFields() const {
        if (_fields.empty()) return " (it has none)";
        std::string known = " (known: ";
        for (std::size_t i = 0; i < _fields.size(); ++i) known += (i ? ", " : "") + _fields[i].first;
        return known + ")";
    }

    std::vector<std::pair<std::string, Parser>> _fields;
};

template <DescribedRecord R>
bool ParseRecordFields(const nlohmann::json& value, FieldReader& reader, FieldApply<R>& apply) {
    static const FieldTable<R> table = [] {
        FieldTable<R> described;
        R::DescribeFields(described);
        return described;
    }();
    std::vector<FieldApply<R>> fields;
    if (!table.ParseObject(value, reader, fields, ReadableTypeName(typeid(R)))) return false;
    apply = [fields = std::move(fields)](R& target, const InstanceLinks& links) {
        target = R{};
        for (const auto& field : fields) field(target, links);
    };
    return true;
}

// Reads a whole record from JSON (a data file, not a prefab: references are errors).
template <DescribedRecord R>
bool ReadRecord(const nlohmann::json& value, FieldReader& reader, R& out) {
    FieldApply<R> apply;
    if (!FieldCodec<R>::Parse(value, reader, apply)) return false;
    apply(out, InstanceLinks());
    return true;
}

}  // namespace engine
