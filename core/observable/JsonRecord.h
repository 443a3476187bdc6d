#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/observable/PrefCodec.h"
#include "core/text/TypeNames.h"
#include "engine/base/DecimalText.h"
#include "engine/log/Log.h"
#include "engine/log/Quote.h"

namespace KelCommon::Core {

// One public field of a record as JSON sees it: its name and where it lives.
template <typename Record, typename Member>
struct JsonMember {
    std::string_view name;
    Member Record::*field;
};

template <typename Record, typename Member>
constexpr JsonMember<Record, Member> Field(std::string_view name, Member Record::*field) {
    return {name, field};
}

// A record is written as a JSON object of its public fields in declared order. It says which they
// are with a field list next to it, found by argument-dependent lookup:
//   constexpr auto KelJsonFields(KelCommon::Core::TypeTag<VehicleState>) {
//       using KelCommon::Core::Field;
//       return std::tuple{Field("unlocked", &VehicleState::unlocked), Field("gearLevel", ...), ...};
//   }
template <typename T>
concept JsonRecord = std::is_class_v<T> && requires {
    KelJsonFields(TypeTag<T>{});
};

using Json = nlohmann::ordered_json;

namespace json_detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Floats are written by their own shortest text (0.1f as 0.1, not 0.100000001).
inline double WidenFloat(float value) {
    char buffer[32];
    const char* end = engine::WriteDecimal(buffer, buffer + sizeof buffer, value);
    double wide = 0;
    engine::ParseDecimal(std::string_view(buffer, std::size_t(end - buffer)), wide);
    return wide;
}

inline const char* KindOf(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number with a fraction";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

}  // namespace json_detail

template <typename T>
Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(json_detail::WidenFloat(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (json_detail::IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& item : value) array.push_back(ToJson(item));
        return array;
    } else {
        static_assert(JsonRecord<T>, "give the record a KelJsonFields field list");
        Json object = Json::object();
        auto writeMember = [&](const auto& member) {
            object[std::string(member.name)] = ToJson(value.*member.field);
        };
        std::apply([&](const auto&... member) { (writeMember(member), ...); }, KelJsonFields(TypeTag<T>{}));
        return object;
    }
}

// Reads `j` into `out`. A member that is missing keeps the value `out` already has; one of the
// wrong kind keeps it too and adds a line to `problems`, naming the member by `path`.
template <typename T>
void FromJson(const Json& j, T& out, const std::string& path, std::vector<std::string>& problems) {
    auto expected = [&](const char* what) {
        problems.push_back(path + ": expected " + what + ", found " + json_detail::KindOf(j));
    };
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean())
            out = j.get<bool>();
        else
            expected("true or false");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string())
            out = j.get<std::string>();
        else
            expected("a string");
    } else if constexpr (std::is_floating_point_v<T>) {
        // A damaged save may hold 1e300 where a float was written: no float holds that.
        if (j.is_number() && std::fabs(j.get<double>()) <= static_cast<double>(std::numeric_limits<T>::max()))
            out = static_cast<T>(j.get<double>());
        else
            expected("a number in range");
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using Int = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                std::type_identity<T>>::type;
        const bool fits = j.is_number_unsigned()
                              ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<Int>::max())
                              : j.is_number_integer() && std::in_range<Int>(j.get<int64_t>());
        if (fits)
            out = static_cast<T>(j.get<Int>());
        else
            expected("a whole number in range");
    } else if constexpr (json_detail::IsVector<T>::value) {
        if (!j.is_array()) return expected("an array");
        T items;
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            FromJson(j[i], item, path + "[" + std::to_string(i) + "]", problems);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else {
        static_assert(JsonRecord<T>, "give the record a KelJsonFields field list");
        if (!j.is_object()) return expected("an object");
        auto readMember = [&](const auto& member) {
            const std::string name(member.name);
            const auto it = j.find(name);
            if (it != j.end()) FromJson(*it, out.*member.field, path + "." + name, problems);
        };
        std::apply([&](const auto&... member) { (readMember(member), ...); }, KelJsonFields(TypeTag<T>{}));
    }
}

// The JSON row of the preference encoding: a string entry holding the record's compact JSON text.
// Nothing stored reads as "{}", a default-constructed record; the default given to ConnectPref is
// not used. Damaged text never throws: it logs an error naming the key and loads a default record,
// and a member of the wrong kind keeps its default while the others load.
template <JsonRecord T>
struct PrefCodec<T> {
    static T Load(const engine::PrefStore& store, std::string_view key, const T& /*def*/) {
        const std::string text = store.GetString(key, "{}");
        T value{};
        const Json j = Json::parse(text, nullptr, false);
        if (j.is_discarded()) {
            engine::Log::Error("Preference " + engine::QuoteForLog(key) +
                               " holds JSON text that does not parse: " + engine::QuoteForLog(text) +
                               "; loading a default " + TypeNames<T>::Full());
            return value;
        }
        if (j.is_null()) return value;
        std::vector<std::string> problems;
        try {
            FromJson(j, value, std::string(TypeNames<T>::Short()), problems);
        } catch (const nlohmann::json::exception& e) {
            problems.push_back(e.what());
        }
        for (const std::string& problem : problems)
            engine::Log::Error("Preference " + engine::QuoteForLog(key) + ": " + problem +
                               "; keeping the default");
        return value;
    }

    static void Save(engine::PrefStore& store, std::string_view key, const T& value) {
        // Text that is not UTF-8 is stored with replacement characters rather than thrown on.
        store.SetString(key, ToJson(value).dump(-1, ' ', false, Json::error_handler_t::replace));
    }
};

}  // namespace KelCommon::Core
