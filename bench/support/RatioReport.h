#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

// One comparison of ours against its floor, as a line scripts can read:
//   RATIO <name> ours=<µs> floor=<µs> ratio=<x> goal=<x>
// Printed, and appended to the file named by CABYARD_RATIO_FILE, which bench/run-all gathers into
// the summary at the end of `make bench`. A benchmark runs its body more than once while Google
// Benchmark settles the iteration count; the summary keeps each name's last line.
inline void ReportRatio(const std::string& name, double oursMicros, double floorMicros, double goal) {
    const double ratio = floorMicros > 0.0 ? oursMicros / floorMicros : 0.0;
    char line[256];
    std::snprintf(line, sizeof line, "RATIO %s ours=%.1f floor=%.1f ratio=%.2f goal=%.2f", name.c_str(),
                  oursMicros, floorMicros, ratio, goal);
    if (const char* path = std::getenv("CABYARD_RATIO_FILE")) {
        if (std::FILE* file = std::fopen(path, "a")) {
            std::fprintf(file, "%s\n", line);
            std::fclose(file);
        }
    }
}

}  // namespace bench
