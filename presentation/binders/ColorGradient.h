#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/prefab/FieldTable.h"

namespace KelCommon::Binders {

// A colour at a point of a 0..1 range.
struct GradientKey {
    float time = 0.0f;
    engine::Color color;

    static void DescribeFields(engine::FieldTable<GradientKey>& table) {
        table.Field("time", &GradientKey::time).Field("color", &GradientKey::color);
    }
};

// Colours along 0..1, blended linearly between keys (kept in rising time); before the first key
// and after the last the end colours hold. With no keys it is opaque white.
struct ColorGradient {
    std::vector<GradientKey> keys;

    engine::Color Evaluate(float t) const;

    static void DescribeFields(engine::FieldTable<ColorGradient>& table) {
        table.Field("keys", &ColorGradient::keys);
    }
};

}  // namespace KelCommon::Binders
