#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Trackable.h"
#include "engine/math/Color.h"
#include "engine/prefab/FieldReader.h"
#include "engine/prefab/PrefabRef.h"
#include "engine/scene/SceneObject.h"

// How a field of a given C++ type is read from JSON. Each codec has
//   static bool Parse(const nlohmann::json& value, FieldReader& reader, FieldApply<V>& apply);
// which checks the value (errors go to the reader) and yields how to write it into an instance.
// Supported: bool, integers, float, double, std::string, glm::vec2/3/4, Color ("#RRGGBB",
// "#RRGGBBAA" or an array of 3 or 4 numbers in 0..1), glm::quat (Euler degrees [x, y, z]),
// std::vector of any of these, enums by name (see FieldEnumNames), records with
// `static void DescribeFields(FieldTable<R>&)`, PrefabRef (a template by name), and references
// by relative path: WeakRef<SceneObject>, WeakRef<Transform>, WeakRef<C> for a component type or
// an interface components implement (the first match on the target object).
namespace engine {

template <typename T>
class FieldTable;

template <typename V, typename Enable = void>
struct FieldCodec {
    static_assert(sizeof(V) == 0, "no FieldCodec for this field type");
};

template <typename V>
FieldApply<V> AssignValue(V value) {
    return [value = std::move(value)](V& target, const InstanceLinks&) { target = value; };
}

template <>
struct FieldCodec<bool> {
    static bool Parse(const nlohmann::json& value, FieldReader& reader, FieldApply<bool>& apply) {
        if (!value.is_boolean()) return reader.Expected("true or false", value);
        apply = AssignValue(value.get<bool>());
        return true;
    }
};

bool ReadWholeNumber(const nlohmann::json& value, FieldReader& reader, long double low, long double high,
                     long double& out);

template <std::integral V>
requires(!std::same_as<V, bool>) struct FieldCodec<V> {
    static bool Parse(const nlohmann::json& value, FieldReader& reader, FieldApply<V>& apply) {
        long double number = 0;
        if (!ReadWholeNumber(value, reader, static_cast<long double>(std::numeric_limits<V>::min()),
                             static_cast<long double>(std::numeric_limits<V>::max()), number)) {
            return false;
        }
        apply = AssignValue(static_cast<V>(number));
        return true;
    }
};

// A number a float can hold: 1e300 is a double but no float.
bool ReadFloat(const nlohmann::json& value, FieldReader& reader, float& out);

template <std::floating_point V>
struct FieldCodec<V> {
    static bool Parse(const nlohmann::json& value, FieldReader& reader, FieldApply<V>& apply) {
        if constexpr (std::is_same_v<V, float>) {
            float number = 0.0f;
            if (!ReadFloat(value, reader, number)) return false;
            apply = AssignValue(number);
        } else {
            if (!value.is_number()) return reader.Expected("a number", value);
            apply = AssignValue(value.get<V>());
        }
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Parse(const nlohmann::json& value, FieldReader& reader, FieldApply<std::string>& apply) {
        if (!value.is_string()) return reader.Expected("a string", value);
        apply = AssignValue(value.get<std::string>());
        return true;
    }
};

// An array of exactly `count` numbers.
bool ReadNumbers(const nlohmann::json& value, FieldReader& reader, int count, float* out);

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using Vector = glm::vec<N, float, glm::defaultp>;
    static bool Parse(const nlohmann::json& value, FieldReader& reader, FieldApply<Vector>& apply) {
        Vector vector(0.0f);
        if (!ReadNumbers(value, reader, N, &vector[0])) return false;
        apply = AssignValue(vector);
        return true;
    }
};

bool ReadColor(const nlohmann::json& value, FieldReader& reader, Color& out);
bool ReadEulerRotation(const nlohmann::json& value, FieldReader& reader, glm::quat& out);

template <>
struct FieldCodec<Color> {
    static bool Parse(const nlohmann::json& value, FieldReader& reader, FieldApply<Color>& apply) {
        Color color;
        if (!ReadColor(value, reader, color)) return false;
        apply = AssignValue(color);
        return true;
    }
};

template <>
struct FieldCodec<glm::quat> {
    static bool Parse(const nlohmann::json& value, FieldReader& reader, FieldApply<glm::quat>& apply) {
        glm::quat rotation;
        if (!ReadEulerRotation(value, reader, rotation)) return false;
        apply = AssignValue(rotation);
        return true;
    }
};

template <typename E>
struct FieldCodec<std::vector<E>> {
    static bool Parse(const nlohmann::json& value, FieldReader& reader, FieldApply<std::vector<E>>& apply) {
        if (!value.is_array()) return reader.Expected("an array", value);
        std::vector<FieldApply<E>> elements(value.size());
        bool ok = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto scope = reader.At(i);
            ok = FieldCodec<E>::Parse(value[i], reader, elements[i]) && ok;
        }
        if (!ok) return false;
        apply = [elements = std::move(elements)](std::vector<E>& target, const InstanceLinks& links) {
            target.clear();
            target.resize(elements.size());
            for (std::size_t i = 0; i < elements.size(); ++i) elements[i](target[i], links);
        };
        return true;
    }
};

// Enums are read by name. Declare, next to the enum and in its namespace,
//   std::span<const std::pair<std::string_view, Mode>> FieldEnumNames(Mode);
// (any range of (name, value) pairs will do); it is found by argument-dependent lookup.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    FieldEnumNames(e);
};

template <NamedEnum E>
struct FieldCodec<E> {
    static bool Parse(const nlohmann::json& value, FieldReader& reader, FieldApply<E>& apply) {
        std::string known;
        for (const auto& [name, entry] : FieldEnumNames(E{})) {
            if (value.is_string() && value.get<std::string>() == name) {
                apply = AssignValue(entry);
                return true;
            }
            known += (known.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        }
        return reader.Expected("one of " + known, value);
    }
};

// Records: plain structs that describe their own fields.
template <typename R>
concept DescribedRecord = requires(FieldTable<R>& table) {
    R::DescribeFields(table);
};

// Defined with FieldTable (FieldTable.h), which it needs whole.
template <DescribedRecord R>
bool ParseRecordFields(const nlohmann::json& value, FieldReader& reader, FieldApply<R>& apply);

// Parse forwards rather than being defined out of the class: clang 14 (the browser build's
// compiler) matches an out-of-class member of a constrained partial specialisation against the
// wrong one.
template <DescribedRecord R>
struct FieldCodec<R> {
    static bool Parse(const nlohmann::json& value, FieldReader& reader, FieldApply<R>& apply) {
        return ParseRecordFields<R>(value, reader, apply);
    }
};

template <>
struct FieldCodec<PrefabRef> {
    static bool Parse(const nlohmann::json& value, FieldReader& reader, FieldApply<PrefabRef>& apply);
};

// A reference is a relative path ("../Desk/Target") or null for none.
bool ReadReferencePath(const nlohmann::json& value, FieldReader& reader, std::string& path);

// Reads a reference whose target `resolve` finds on the referenced object of each instance.
// `test` (may be null) checks at load time that the object has one; `typeName` names it in errors.
template <typename Target, typename Resolve>
bool ParseReference(const nlohmann::json& value, FieldReader& reader, FieldApply<WeakRef<Target>>& apply,
                    FieldReader::ComponentTest test, std::string typeName, Resolve resolve) {
    std::string path;
    if (!ReadReferencePath(value, reader, path)) return false;
    if (path.empty()) {
        apply = AssignValue(WeakRef<Target>());
        return true;
    }
    auto link = reader.Reference(path, test, std::move(typeName));
    apply = [link, resolve](WeakRef<Target>& target, const InstanceLinks& links) {
        SceneObject* object = links.Object(link->node);
        target = WeakRef<Target>::To(object ? resolve(*object) : nullptr);
    };
    return true;
}

template <>
struct FieldCodec<WeakRef<SceneObject>> {
    static bool Parse(const nlohmann::json& value, FieldReader& reader,
                      FieldApply<WeakRef<SceneObject>>& apply);
};

template <>
struct FieldCodec<WeakRef<Transform>> {
    static bool Parse(const nlohmann::json& value, FieldReader& reader,
                      FieldApply<WeakRef<Transform>>& apply);
};

template <typename C>
requires std::is_polymorphic_v<C> &&
    (!std::same_as<C, SceneObject>)&&(!std::same_as<C, Transform>)struct FieldCodec<WeakRef<C>> {
    static bool Parse(const nlohmann::json& value, FieldReader& reader, FieldApply<WeakRef<C>>& apply) {
        FieldReader::ComponentTest test = [](const Component& component) {
            return dynamic_cast<const C*>(&component) != nullptr;
        };
        // The first component of the object that is a C.
        auto resolve = [](SceneObject& object) -> C* {
            for (const auto& component : object.Components()) {
                if (auto* match = dynamic_cast<C*>(component.get())) return match;
            }
            return nullptr;
        };
        return ParseReference(value, reader, apply, test, ReadableTypeName(typeid(C)), resolve);
    }
};

}  // namespace engine
