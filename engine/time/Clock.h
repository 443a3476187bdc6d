#pragma once

#include <cstdint>

namespace engine {

// 100-nanosecond ticks since 0001-01-01 00:00, the unit of the wall clock.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Where the engine reads time from. The real clock follows the machine; the manual clock
// is moved by tests and deterministic runs.
class Clock {
public:
    virtual ~Clock() = default;

    // Monotonic seconds since the clock started (the program's start-up).
    virtual double RealSeconds() const = 0;
    // Wall clock in UTC ticks.
    virtual std::int64_t UtcTicks() const = 0;
    // Offset of the local time zone from UTC, in ticks.
    virtual std::int64_t ZoneOffsetTicks() const = 0;

    std::int64_t LocalTicks() const { return UtcTicks() + ZoneOffsetTicks(); }
};

}  // namespace engine
