/*
 * Reads the machine's clocks. Elapsed time counts from this object's construction on a steady
 * clock, so setting the system time moves only the wall-clock readings.
 */
#include "engine/time/RealClock.h"

#include <ctime>

namespace engine {

RealClock::RealClock() : _start(std::chrono::steady_clock::now()) {}

double RealClock::RealSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

std::int64_t RealClock::UtcTicks() const {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(
            sinceEpoch);
    // The system clock counts from 1970; the constant moves the origin to year 1.
    return kUnixEpochTicks + ticks.count();
}

std::int64_t RealClock::ZoneOffsetTicks() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds, so 3600 gives 36,000,000,000 ticks.
    return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace engine
