/*
 * Samples a gradient by walking its keys in order and blending the two on either side of the
 * requested time.
 */
#include "presentation/binders/ColorGradient.h"

namespace KelCommon::Binders {

namespace {

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

engine::Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return engine::Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const GradientKey& from = keys[i - 1];
        const GradientKey& to = keys[i];
        // Stops at the first key not before t. Where two keys share a time, the earlier one
        // colours that exact time and the later takes over just past it.
        if (t > to.time) continue;
        const float span = to.time - from.time;
        // With keys at 0.2 and 0.6, t = 0.3 blends by 0.1 / 0.4 = 0.25.
        return span > 0.0f ? Mix(from.color, to.color, (t - from.time) / span) : to.color;
    }
    return keys.back().color;
}

}  // namespace KelCommon::Binders
