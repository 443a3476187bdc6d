#pragma once

#include "engine/time/Clock.h"

namespace engine {

// A clock that only moves when told to: tests and --fixed-dt runs advance it frame by frame.
// The wall clock can also jump on its own, as when the game was closed for a day.
class ManualClock final : public Clock {
public:
    // Starts at real time 0 and at the given local wall time (default 2024-01-01 00:00 UTC).
    explicit ManualClock(std::int64_t utcTicks = kDefaultUtcTicks, std::int64_t zoneOffsetTicks = 0);

    double RealSeconds() const override { return _realSeconds; }
    std::int64_t UtcTicks() const override { return _utcTicks; }
    std::int64_t ZoneOffsetTicks() const override { return _zoneOffsetTicks; }

    // Moves real time and the wall clock forward together.
    void Advance(double seconds);
    // Moves only the wall clock (forward or back); real time since start-up is unchanged.
    void JumpWallClock(double seconds);
    void SetUtcTicks(std::int64_t ticks) { _utcTicks = ticks; }
    void SetZoneOffsetTicks(std::int64_t ticks) { _zoneOffsetTicks = ticks; }

    static constexpr std::int64_t kDefaultUtcTicks = kUnixEpochTicks + 1'704'067'200LL * kTicksPerSecond;

private:
    double _realSeconds = 0.0;
    std::int64_t _utcTicks;
    std::int64_t _zoneOffsetTicks;
};

}  // namespace engine
