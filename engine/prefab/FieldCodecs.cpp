/*
 * Checks JSON values and converts them to the plain C++ values that fields hold. The codecs in the
 * header call the Read functions, which fill an output parameter, and wrap the result in a
 * FieldApply that runs later, when an instance is filled. A wrong value is reported through the
 * FieldReader, whose error calls return false, so a failed check returns the report directly.
 * Object references differ: parsing only records their path, and the object is looked up when the
 * FieldApply runs.
 */
#include "engine/prefab/FieldCodecs.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/resources/ResourceStore.h"
#include "engine/scene/Rotations.h"

namespace engine {

// Both limits are inclusive; integer codecs pass those of their own type. A float without a
// fraction counts as whole, so 3.0 is accepted and 3.5 is not.
bool ReadWholeNumber(const nlohmann::json& value, FieldReader& reader, long double low, long double high,
                     long double& out) {
    if (!value.is_number()) return reader.Expected("a whole number", value);
    // Unsigned values are fetched as such, since one above the int64 maximum would turn negative
    // if read as signed.
    long double number = value.is_number_float()      ? static_cast<long double>(value.get<double>())
                         : value.is_number_unsigned() ? static_cast<long double>(value.get<std::uint64_t>())
                                                      : static_cast<long double>(value.get<std::int64_t>());
    // NaN is refused here too, as it never equals itself. An infinity equals its own floor and
    // falls to the range check.
    if (std::floor(number) != number) return reader.Expected("a whole number", value);
    if (number < low || number > high) return reader.Expected("a number that fits the field", value);
    out = number;
    return true;
}

bool ReadFloat(const nlohmann::json& value, FieldReader& reader, float& out) {
    if (!value.is_number()) return reader.Expected("a number", value);
    const double number = value.get<double>();
    // Written as a negated <= so that NaN, which fails every ordered comparison, is refused as
    // well. The check must precede the cast, which is undefined for a double outside float's
    // range.
    if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max())))
        return reader.Expected("a number that fits the field", value);
    out = static_cast<float>(number);
    return true;
}

bool ReadNumbers(const nlohmann::json& value, FieldReader& reader, int count, float* out) {
    auto expected = "an array of " + std::to_string(count) + " numbers";
    if (!value.is_array() || value.size() != static_cast<std::size_t>(count))
        return reader.Expected(expected, value);
    for (int i = 0; i < count; ++i) {
        if (!value[i].is_number()) return reader.Expected(expected, value);
    }
    // Kinds were checked first so that a wrong one is reported against the whole array, while a
    // number too large is reported at its index. [1, 1e300, 3] fails at index 1 with out[0]
    // already written, so out means nothing after false.
    for (int i = 0; i < count; ++i) {
        auto scope = reader.At(static_cast<std::size_t>(i));
        if (!ReadFloat(value[i], reader, out[i])) return false;
    }
    return true;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ReadColor(const nlohmann::json& value, FieldReader& reader, Color& out) {
    constexpr const char* kExpected = "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1)";
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        if (text.size() != 7 && text.size() != 9) return reader.Expected(kExpected, value);
        if (text[0] != '#') return reader.Expected(kExpected, value);
        float channels[4] = {1, 1, 1, 1};
        // The length check leaves whole pairs of digits after the '#'. "#FF8000" gives 255, 128
        // and 0, so channels 1, about 0.502 and 0, with alpha left at 1.
        for (std::size_t i = 1; i < text.size(); i += 2) {
            int high = HexDigit(text[i]);
            int low = HexDigit(text[i + 1]);
            if (high < 0 || low < 0) return reader.Expected(kExpected, value);
            channels[(i - 1) / 2] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return reader.Expected(kExpected, value);
            const double channel = value[i].get<double>();
            if (channel < 0.0 || channel > 1.0) return reader.Expected(kExpected, value);
            channels[i] = static_cast<float>(channel);
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    return reader.Expected(kExpected, value);
}

bool ReadEulerRotation(const nlohmann::json& value, FieldReader& reader, glm::quat& out) {
    glm::vec3 degrees(0.0f);
    if (!value.is_array() || value.size() != 3) {
        return reader.Expected("Euler angles in degrees [x, y, z]", value);
    }
    if (!ReadNumbers(value, reader, 3, &degrees[0])) return false;
    out = EulerDegrees(degrees);
    return true;
}

bool FieldCodec<PrefabRef>::Parse(const nlohmann::json& value, FieldReader& reader,
                                  FieldApply<PrefabRef>& apply) {
    if (value.is_null()) {
        apply = AssignValue(PrefabRef());
        return true;
    }
    if (!value.is_string()) return reader.Expected("a template name", value);
    std::string name = value.get<std::string>();
    ResourceStore* store = reader.Store();
    if (!store) return reader.Fail("templates cannot be named here");
    // Checked while parsing, so a misspelt name is reported with its place in the file.
    if (!store->HasPrefab(name)) return reader.Fail("missing template \"" + name + "\"");
    apply = AssignValue(PrefabRef(name, *store));
    return true;
}

// An empty string ends up like null, because ParseReference takes an empty path as no reference.
// The object itself is written ".".
bool ReadReferencePath(const nlohmann::json& value, FieldReader& reader, std::string& path) {
    if (value.is_null()) {
        path.clear();
        return true;
    }
    if (!value.is_string()) return reader.Expected("an object path such as \"../Desk/Target\"", value);
    path = value.get<std::string>();
    return true;
}

bool FieldCodec<WeakRef<SceneObject>>::Parse(const nlohmann::json& value, FieldReader& reader,
                                             FieldApply<WeakRef<SceneObject>>& apply) {
    return ParseReference(value, reader, apply, nullptr, "", [](SceneObject& object) { return &object; });
}

bool FieldCodec<WeakRef<Transform>>::Parse(const nlohmann::json& value, FieldReader& reader,
                                           FieldApply<WeakRef<Transform>>& apply) {
    return ParseReference(value, reader, apply, nullptr, "",
                          [](SceneObject& object) { return &object.GetTransform(); });
}

}  // namespace engine
