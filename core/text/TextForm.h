#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/text/EnumNames.h"
#include "core/text/TypeNames.h"

namespace KelCommon::Core {

// Plain text forms, invariant culture: what "{0}" prints and how signals read in traces.
std::string BoolText(bool value);      // "True" / "False"
std::string NumberText(double value);  // shortest text that reads back the same
std::string NumberText(float value);
std::string VectorText(const glm::vec2& value);  // "(0.50, -1.00)"
std::string VectorText(const glm::vec3& value);  // "(0.50, -1.00, 2.00)"

// A type may give its own text form with `std::string KelToText(const T&)` next to it.
template <typename T>
concept HasCustomText = requires(const T& value) {
    { KelToText(value) } -> std::convertible_to<std::string>;
};

// The text form of any value: strings as themselves, booleans as True/False, numbers in decimal,
// enumerations by member name, vectors as "(x, y)", types with KelToText by it, and every other
// record by its full type name.
template <typename T>
std::string TextOf(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return BoolText(value);
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return NumberText(value);
    } else if constexpr (NamedEnum<T>) {
        return EnumName(value);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3>) {
        return VectorText(value);
    } else if constexpr (HasCustomText<T>) {
        return KelToText(value);
    } else {
        return TypeNames<T>::Full();
    }
}

}  // namespace KelCommon::Core
