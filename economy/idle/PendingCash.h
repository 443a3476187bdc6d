#pragma once

#include <cstdint>

namespace Core::IdleGame {

// The cash waiting at the cashier: what was banked at the origin plus what the staff earned since,
// at `ratePerSecond`, rounded half to even, capped at `capacity`. A wall clock that went back
// (a daylight-saving change, a hand-set clock) counts as no time, and the banked cash is never
// lost, even under a smaller capacity. Sums are taken in 64 bits, so no absence wraps the result.
int32_t ComputePendingCash(int64_t nowTicks, int64_t originTicks, int32_t bankedCash, float ratePerSecond,
                           int32_t capacity);

}  // namespace Core::IdleGame
