/*
 * Gives booleans, floating-point numbers and vectors their plain text. The NumberText overloads
 * share ShortestText, and the VectorText overloads pass their parts to Components, which writes
 * each with two decimals.
 */
#include "core/text/TextForm.h"

#include <charconv>
#include <cmath>
#include <initializer_list>

#include "engine/base/DecimalText.h"

namespace KelCommon::Core {
namespace {

template <typename F>
std::string ShortestText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    std::string text(buffer,
                     engine::WriteDecimal(buffer, buffer + sizeof buffer, value, std::chars_format::general));
    // The exponent mark is the only 'e' possible here, as NaN and the infinities have already
    // returned.
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

void AppendFixed2(std::string& out, float value) {
    // Large enough for the widest float: 39 whole digits, a sign, the point and two decimals.
    char buffer[64];
    out.append(buffer,
               engine::WriteDecimal(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2));
}

// Appends rather than adds strings: GCC 12 at -O3 warns falsely about `"(" + text`.
std::string Components(std::initializer_list<float> values) {
    std::string out = "(";
    for (const float v : values) {
        // Only the opening bracket is present before the first value, so that one gets no comma.
        if (out.size() > 1) out += ", ";
        AppendFixed2(out, v);
    }
    out += ')';
    return out;
}

}  // namespace

std::string BoolText(bool value) {
    return value ? "True" : "False";
}
std::string NumberText(double value) {
    return ShortestText(value);
}
// Kept apart from the double overload because widening 0.1f would bring out digits the float does
// not need.
std::string NumberText(float value) {
    return ShortestText(value);
}

std::string VectorText(const glm::vec2& value) {
    return Components({value.x, value.y});
}
std::string VectorText(const glm::vec3& value) {
    return Components({value.x, value.y, value.z});
}

}  // namespace KelCommon::Core
