#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <typeinfo>

namespace KelCommon::Core {

// Carries a type to the name and field-list hooks found by argument-dependent lookup: the hooks
// live next to their type (its namespace) or, for types we do not own, in KelCommon::Core.
template <typename T>
struct TypeTag {};

// "Core::Garage::IGarage" as the game writes it: "Core.Garage.IGarage".
std::string FullNameOf(const std::type_info& type);
// The part after the last '.' outside template arguments: "Core.Garage.IGarage" -> "IGarage".
std::string_view ShortNameOf(std::string_view fullName);

// Declares the full name of a signal or service type once, in the type's own namespace:
//   KEL_TYPE_NAME(IGarage, "Core.Garage.IGarage")
#define KEL_TYPE_NAME(Type, FullName)                                                           \
    [[maybe_unused]] constexpr std::string_view KelTypeName(::KelCommon::Core::TypeTag<Type>) { \
        return FullName;                                                                        \
    }

template <typename T>
concept HasDeclaredTypeName = requires {
    { KelTypeName(TypeTag<T>{}) } -> std::convertible_to<std::string_view>;
};

// Names of a static type: the declared name where there is one, otherwise the C++ name.
template <typename T>
struct TypeNames {
    static const std::string& Full() {
        static const std::string name = [] {
            if constexpr (HasDeclaredTypeName<T>)
                return std::string(KelTypeName(TypeTag<T>{}));
            else
                return FullNameOf(typeid(T));
        }();
        return name;
    }
    static std::string_view Short() { return ShortNameOf(Full()); }
};

// The full name of an object's dynamic type, such as a model's class behind an interface.
template <typename T>
std::string FullTypeNameOf(const T& object) {
    return FullNameOf(typeid(object));
}

// Command signals are plain strings.
KEL_TYPE_NAME(std::string, "string")

}  // namespace KelCommon::Core
