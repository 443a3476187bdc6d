#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace KelCommon::Utils {

// A pseudo-random generator with the picks the game makes. Seeded, it repeats its sequence, which
// deterministic runs rely on.
class Random {
public:
    explicit Random(uint64_t seed);
    void Seed(uint64_t seed);

    // A whole number with minInclusive <= n < maxExclusive; minInclusive when the range is empty.
    int32_t Next(int32_t minInclusive, int32_t maxExclusive);
    // Any 32-bit signed value.
    int32_t NextInt32();
    // An index below `count` (0 when count is 0).
    std::size_t Index(std::size_t count);
    // A number with 0 <= x < 1.
    float Value();

private:
    std::mt19937_64 _engine;
};

}  // namespace KelCommon::Utils
