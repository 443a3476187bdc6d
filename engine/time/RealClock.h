#pragma once

#include <chrono>

#include "engine/time/Clock.h"

namespace engine {

// The machine's clocks: a steady clock for real time, the system clock and zone for the wall clock.
class RealClock final : public Clock {
public:
    RealClock();

    double RealSeconds() const override;
    std::int64_t UtcTicks() const override;
    std::int64_t ZoneOffsetTicks() const override;

private:
    std::chrono::steady_clock::time_point _start;
};

}  // namespace engine
