/*
 * Wraps one 64-bit Mersenne Twister engine. Every pick advances that shared state, so a seeded run
 * repeats only while the calls keep their order.
 */
#include "presentation/utils/Random.h"

#include <cassert>

namespace KelCommon::Utils {

Random::Random(uint64_t seed) : _engine(seed) {}

void Random::Seed(uint64_t seed) {
    _engine.seed(seed);
}

int32_t Random::Next(int32_t minInclusive, int32_t maxExclusive) {
    assert(minInclusive <= maxExclusive && "an empty or reversed range");
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one; it cannot overflow, as
    // maxExclusive is above minInclusive here.
    return std::uniform_int_distribution<int32_t>(minInclusive, maxExclusive - 1)(_engine);
}

int32_t Random::NextInt32() {
    return static_cast<int32_t>(static_cast<uint32_t>(_engine() >> 32));
}

std::size_t Random::Index(std::size_t count) {
    if (count == 0) return 0;
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(_engine);
}

float Random::Value() {
    // The top 24 bits fill a float's mantissa exactly, so 1 is never reached.
    return static_cast<float>(_engine() >> 40) * (1.0f / 16777216.0f);
}

}  // namespace KelCommon::Utils
