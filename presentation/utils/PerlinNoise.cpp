#include "presentation/utils/PerlinNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace KelCommon::Utils {
namespace {

// The lattice hash: 0..255 in a fixed shuffled order, repeated once so p[i + 1] needs no wrap.
// Shuffled with a small generator of our own so every build draws the same table.
std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 512> p{};
    for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
    uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
        std::swap(p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(j)]);
    }
    for (std::size_t i = 0; i < 256; ++i) p[256 + i] = p[i];
    return p;
}

const std::array<uint8_t, 512>& Permutation() {
    static const std::array<uint8_t, 512> p = MakePermutation();
    return p;
}

double Fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}
double Lerp(double a, double b, double t) {
    return a + t * (b - a);
}

// Dot product of the offset with one of eight gradient directions.
double Gradient(uint8_t hash, double x, double y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

// The lattice cell modulo 256, for any finite coordinate however large.
std::size_t Cell(double floored) {
    return static_cast<std::size_t>(floored - 256.0 * std::floor(floored / 256.0)) & 255;
}

}  // namespace

float PerlinNoise(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const std::size_t xi = Cell(fx);
    const std::size_t yi = Cell(fy);
    const double dx = x - fx;
    const double dy = y - fy;
    const auto& p = Permutation();
    const uint8_t aa = p[p[xi] + yi];
    const uint8_t ab = p[p[xi] + yi + 1];
    const uint8_t ba = p[p[xi + 1] + yi];
    const uint8_t bb = p[p[xi + 1] + yi + 1];
    const double u = Fade(dx);
    const double v = Fade(dy);
    const double n = Lerp(Lerp(Gradient(aa, dx, dy), Gradient(ba, dx - 1, dy), u),
                          Lerp(Gradient(ab, dx, dy - 1), Gradient(bb, dx - 1, dy - 1), u), v);
    return static_cast<float>(std::clamp(0.5 + 0.5 * n, 0.0, 1.0));
}

}  // namespace KelCommon::Utils
