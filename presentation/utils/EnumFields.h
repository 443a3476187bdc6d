#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "core/text/EnumNames.h"

namespace KelCommon::Utils {

// The (name, value) table prefab fields read an enumeration by, built from the member names the
// enumeration declares once (KEL_ENUM_NAMES). Declare next to the enumeration:
//   inline auto FieldEnumNames(JoystickType e) { return Utils::EnumFieldNames(e); }
template <Core::NamedEnum E>
std::span<const std::pair<std::string_view, E>> EnumFieldNames(E) {
    static const auto table = [] {
        constexpr auto names = KelEnumNames(Core::TypeTag<E>{});
        std::array<std::pair<std::string_view, E>, names.size()> pairs{};
        for (std::size_t i = 0; i < names.size(); ++i) pairs[i] = {names[i], static_cast<E>(i)};
        return pairs;
    }();
    return table;
}

}  // namespace KelCommon::Utils
