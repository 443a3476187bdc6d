/*
 * Converts between floating-point numbers and text, with std::from_chars and std::to_chars where
 * __cpp_lib_to_chars is defined and with the C library elsewhere. The public overloads fix the
 * type and form and pass on to Parse, Write and WritePrecise, which each hold both branches. In
 * the C library branch, Write finds the shortest digits, lays them out as fixed and scientific
 * text and picks one; Put then copies it if it fits.
 */
#include "engine/base/DecimalText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {
namespace {

#if !defined(__cpp_lib_to_chars)
// The strto* family also takes leading spaces, a '+' and hexadecimal: from_chars takes none.
bool LooksDecimal(std::string_view text) {
    // The empty test comes first because front needs a character. Words such as "inf" and "nan"
    // pass, as from_chars takes them too.
    if (text.empty() || text.front() == '+' || std::strchr(" \t\n\r\f\v", text.front())) return false;
    return text.find_first_of("xXpP") == std::string_view::npos;
}

// The unnamed last parameter only picks the overload. A float is read with strtof, so that it is
// rounded once, straight to float.
double ReadBack(const char* s, char** end, double) {
    return std::strtod(s, end);
}
float ReadBack(const char* s, char** end, float) {
    return std::strtof(s, end);
}

#endif

template <typename T>
bool Parse(std::string_view text, T& out) {
#if defined(__cpp_lib_to_chars)
    // The end test refuses "1.5x", where reading stops at the x. The 1.5 is already stored by
    // then, so out means something only when the result is true.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
#else
    if (!LooksDecimal(text)) return false;
    const std::string copy(text);  // strto* needs the terminating zero
    char* end = nullptr;
    // strto* sets errno on a range error but does not clear it, so an old ERANGE would be taken
    // for this call's.
    errno = 0;
    const T value = ReadBack(copy.c_str(), &end, T{});
    // "1e400" is out of range for a double. A zero byte inside the text ends the reading early and
    // fails the end test.
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
    out = value;
    return true;
#endif
}

#if !defined(__cpp_lib_to_chars)
// Copies all of the text or nothing, and adds no terminating zero: the returned pointer is the
// only mark of the end.
char* Put(char* first, char* last, const std::string& text) {
    if (text.size() > std::size_t(last - first)) return nullptr;
    std::memcpy(first, text.data(), text.size());
    return first + text.size();
}

// The fewest significant digits that read back as `value`, and the power of ten of the first.
template <typename T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
    char buffer[64];
    // Precision counts the digits after the point, so this tries 1 to 17 significant digits, and
    // 17 are enough for any double. 1234.5 stops at precision 4 with "1.2345e+03", giving digits
    // "12345" and exponent 3.
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, double(value));
        if (ReadBack(buffer, nullptr, T{}) == value) break;
    }
    // The 'e' is there for finite values only; Write deals with nan and infinity before it calls
    // this.
    const char* e = std::strchr(buffer, 'e');
    exponent = std::atoi(e + 1);
    digits.clear();
    for (const char* c = buffer; c < e; ++c)
        if (*c >= '0' && *c <= '9') digits += *c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// For digits "12345", exponent -3 gives "0.0012345", exponent 3 gives "1234.5" and exponent 6 pads
// to "1234500".
std::string FixedFrom(const std::string& digits, int exponent) {
    if (exponent < 0) return "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    if (std::size_t(exponent) + 1 >= digits.size())
        return digits + std::string(std::size_t(exponent) + 1 - digits.size(), '0');
    return digits.substr(0, std::size_t(exponent) + 1) + "." + digits.substr(std::size_t(exponent) + 1);
}

// Digits "12345" with exponent 3 give "1.2345e+03", and a single digit gets no point. The power
// has at least two digits, and three when it needs them.
std::string ScientificFrom(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + power;
}

#endif

template <typename T>
char* Write(char* first, char* last, T value, std::chars_format form, bool anyForm) {
#if defined(__cpp_lib_to_chars)
    // No form is a separate call because to_chars then chooses the shortest layout itself, which
    // passing general does not ask for.
    const auto result = anyForm ? std::to_chars(first, last, value) : std::to_chars(first, last, value, form);
    return result.ec == std::errc() ? result.ptr : nullptr;
#else
    if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return Put(first, last, value < 0 ? "-inf" : "inf");
    // signbit also sees the sign of negative zero, which value < 0 would miss, so -0.0 is written
    // "-0".
    std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0)
        return Put(first, last, sign + (form == std::chars_format::scientific && !anyForm ? "0e+00" : "0"));
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    // For 100000 these are "100000" and "1e+05"; with no form asked for, the second wins by one
    // character.
    const std::string fixed = FixedFrom(digits, exponent), scientific = ScientificFrom(digits, exponent);
    if (!anyForm && form == std::chars_format::fixed) return Put(first, last, sign + fixed);
    if (!anyForm && form == std::chars_format::scientific) return Put(first, last, sign + scientific);
    if (!anyForm && form == std::chars_format::general) {
        // As printf's %g with the digits found: scientific for small and large powers.
        const int precision = std::max<int>(1, int(digits.size()));
        // 1234.5 has five digits and exponent 3, so it stays fixed; 0.00001234 has exponent -5 and
        // becomes "1.234e-05".
        return Put(first, last, sign + (exponent < -4 || exponent >= precision ? scientific : fixed));
    }
    // No form: whichever is shorter, fixed on a tie.
    return Put(first, last, sign + (scientific.size() < fixed.size() ? scientific : fixed));
#endif
}

template <typename T>
char* WritePrecise(char* first, char* last, T value, std::chars_format form, int precision) {
#if defined(__cpp_lib_to_chars)
    const auto result = std::to_chars(first, last, value, form, precision);
    return result.ec == std::errc() ? result.ptr : nullptr;
#else
    const char* pattern = form == std::chars_format::fixed        ? "%.*f"
                          : form == std::chars_format::scientific ? "%.*e"
                                                                  : "%.*g";
    // The largest double has 309 digits before the point, which leaves room for 88 decimals beside
    // a sign and the point.
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, pattern, precision, double(value));
    // snprintf returns the length it needed, so a value at or above the buffer size means the text
    // was cut; null is returned then, whatever room the caller has.
    if (length < 0 || length >= int(sizeof buffer)) return nullptr;
    return Put(first, last, std::string(buffer, std::size_t(length)));
#endif
}

}  // namespace

bool ParseDecimal(std::string_view text, double& out) {
    return Parse(text, out);
}
bool ParseDecimal(std::string_view text, float& out) {
    return Parse(text, out);
}

char* WriteDecimal(char* first, char* last, double value) {
    // The form passed here has no effect, since the final true asks for the shortest text.
    return Write(first, last, value, std::chars_format::general, true);
}
char* WriteDecimal(char* first, char* last, float value) {
    return Write(first, last, value, std::chars_format::general, true);
}
char* WriteDecimal(char* first, char* last, double value, std::chars_format form) {
    return Write(first, last, value, form, false);
}
char* WriteDecimal(char* first, char* last, float value, std::chars_format form) {
    return Write(first, last, value, form, false);
}
char* WriteDecimal(char* first, char* last, double value, std::chars_format form, int precision) {
    return WritePrecise(first, last, value, form, precision);
}
char* WriteDecimal(char* first, char* last, float value, std::chars_format form, int precision) {
    return WritePrecise(first, last, value, form, precision);
}

}  // namespace engine
