/*
 * Moves simulated time by hand, turning seconds into whole wall-clock ticks.
 */
#include "engine/time/ManualClock.h"

#include <cassert>
#include <cmath>

namespace engine {

ManualClock::ManualClock(std::int64_t utcTicks, std::int64_t zoneOffsetTicks)
    : _utcTicks(utcTicks), _zoneOffsetTicks(zoneOffsetTicks) {}

void ManualClock::Advance(double seconds) {
    assert(seconds >= 0.0 && "real time never runs backwards");
    _realSeconds += seconds;
    // Rounding happens per call: 1/60 s adds 166,667 ticks, so sixty such steps add 10,000,020.
    _utcTicks += std::llround(seconds * kTicksPerSecond);
}

void ManualClock::JumpWallClock(double seconds) {
    _utcTicks += std::llround(seconds * kTicksPerSecond);
}

}  // namespace engine
