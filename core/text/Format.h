#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/text/TextForm.h"

namespace KelCommon::Core {

// One argument of a composite format: an integer, a float, or anything else by its text form.
// A string argument is viewed, not copied, so an argument lives no longer than the call it is for.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, Double, Text };

    template <typename T>
    FormatArg(const T& value) {  // NOLINT(google-explicit-constructor): built from Format's arguments
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, char>) {
            SetText(TextOf(value));
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            _kind = Kind::Signed;
            _signed = value;
            _bits = 8 * sizeof(T);
        } else if constexpr (std::is_integral_v<T>) {
            _kind = Kind::Unsigned;
            _unsigned = value;
            _bits = 8 * sizeof(T);
        } else if constexpr (std::is_same_v<T, float>) {
            _kind = Kind::Float;
            _float = value;
        } else if constexpr (std::is_floating_point_v<T>) {
            _kind = Kind::Double;
            _double = static_cast<double>(value);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            _text = std::string_view(value);
        } else {
            SetText(TextOf(value));
        }
    }
    Kind GetKind() const { return _kind; }
    int64_t Signed() const { return _signed; }
    uint64_t Unsigned() const { return _unsigned; }
    float Float() const { return _float; }
    double Double() const { return _double; }
    int Bits() const { return _bits; }
    std::string_view Text() const { return _ownsText ? std::string_view(_owned) : _text; }

private:
    void SetText(std::string text) {
        _owned = std::move(text);
        _ownsText = true;
    }

    Kind _kind = Kind::Text;
    int64_t _signed = 0;
    uint64_t _unsigned = 0;
    float _float = 0;
    double _double = 0;
    int _bits = 64;
    bool _ownsText = false;
    std::string _owned;
    std::string_view _text;
};

// Composite formatting, invariant culture: "{index[,alignment][:format]}" items, "{{" and "}}" for
// braces. Alignment pads with spaces (negative: left-aligned). Formats: D[n] (integers, zero-padded),
// X[n] (hexadecimal), F[n] (fixed, 2 decimals by default), N[n] (fixed with "," thousands groups),
// G (the plain form), and custom patterns of 0 # . , % with quoted or escaped literals before and
// after the digits ("0.0", "#,##0", "00", "0.## km"). Numbers round half away from zero on their
// shortest decimal text, so 2.675 with F2 reads "2.68". A mask that cannot be used logs an error and
// its faulty items are copied as written.
std::string FormatList(std::string_view mask, std::span<const FormatArg> args);

template <typename... A>
std::string Format(std::string_view mask, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatList(mask, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(mask, list);
    }
}

// Why `mask` cannot be formatted with `argCount` arguments, or nothing when it can. For loaders of
// authored masks, which report the file and place.
std::optional<std::string> CheckFormatMask(std::string_view mask, std::size_t argCount);

}  // namespace KelCommon::Core
