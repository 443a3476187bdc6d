#include "core/text/TextForm.h"

#include <charconv>
#include <cmath>

namespace KelCommon::Core {
namespace {

template <typename F>
std::string ShortestText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::string Fixed2(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string BoolText(bool value) { return value ? "True" : "False"; }
std::string NumberText(double value) { return ShortestText(value); }
std::string NumberText(float value) { return ShortestText(value); }

std::string VectorText(const glm::vec2& value) { return "(" + Fixed2(value.x) + ", " + Fixed2(value.y) + ")"; }

std::string VectorText(const glm::vec3& value) {
    return "(" + Fixed2(value.x) + ", " + Fixed2(value.y) + ", " + Fixed2(value.z) + ")";
}

}  // namespace KelCommon::Core
