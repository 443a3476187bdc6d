#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/text/TypeNames.h"

namespace KelCommon::Core {

// Declares the member names of an enumeration whose values run 0, 1, 2, ... in that order, in the
// enumeration's own namespace:
//   KEL_ENUM_NAMES(PopupResponse, "Accept", "Decline")
// They give its text form and its member count (random picks).
#define KEL_ENUM_NAMES(Enum, ...)                                                    \
    [[maybe_unused]] constexpr auto KelEnumNames(::KelCommon::Core::TypeTag<Enum>) { \
        return std::to_array<std::string_view>({__VA_ARGS__});                       \
    }

template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires {
    KelEnumNames(TypeTag<T>{});
};

template <NamedEnum T>
constexpr std::size_t EnumCount() {
    return KelEnumNames(TypeTag<T>{}).size();
}

// The member name, or the decimal value for a value outside the declared members.
template <NamedEnum T>
std::string EnumName(T value) {
    constexpr auto names = KelEnumNames(TypeTag<T>{});
    const auto index = static_cast<long long>(static_cast<std::underlying_type_t<T>>(value));
    if (index >= 0 && static_cast<std::size_t>(index) < names.size()) return std::string(names[index]);
    return std::to_string(index);
}

}  // namespace KelCommon::Core
