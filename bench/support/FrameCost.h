#pragma once

#include <time.h>

namespace bench {

// What one piece of work took: wall time, and the process's CPU time (the software rasteriser's
// worker threads included), in seconds.
struct FrameCost {
    double wall = 0.0;
    double cpu = 0.0;
};

inline double ReadClock(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <typename Work>
FrameCost Measure(Work&& work) {
    const double wall = ReadClock(CLOCK_MONOTONIC);
    const double cpu = ReadClock(CLOCK_PROCESS_CPUTIME_ID);
    work();
    return {ReadClock(CLOCK_MONOTONIC) - wall, ReadClock(CLOCK_PROCESS_CPUTIME_ID) - cpu};
}

}  // namespace bench
