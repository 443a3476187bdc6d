/*
 * Keeps a running count, total and slowest frame between two readings, and can also log each frame
 * to a text file. Record feeds both; Take turns the totals into a summary and clears them, once
 * per driver request. Clearing leaves the file untouched.
 */
#include "app/FrameTimes.h"

#include <cerrno>
#include <cstring>

#include "engine/automation/Driver.h"

namespace app {

bool FrameTimes::OpenFile(const std::string& path, std::string& error) {
    // Replaces a file opened earlier even if the new one cannot be opened; `_file` is then null
    // and Record only sums.
    _file.reset(std::fopen(path.c_str(), "w"));
    if (!_file) {
        error = "cannot write the frame times to " + path + ": " + std::strerror(errno);
        return false;
    }
    std::fputs("frame\twall_ms\tstate\n", _file.get());
    return true;
}

void FrameTimes::Record(long frame, double wallMs, const std::string& state) {
    if (_file) std::fprintf(_file.get(), "%ld\t%.3f\t%s\n", frame, wallMs, state.c_str());
    ++_current.count;
    _totalMs += wallMs;
    // A longestFrame of -1 means nothing is recorded yet, so the first frame counts even at 0 ms.
    // Of two equal frames the earlier one stays.
    if (wallMs > _current.longestMs || _current.longestFrame < 0) {
        _current.longestMs = wallMs;
        _current.longestFrame = frame;
        _current.longestState = state;
    }
}

FrameTimes::Summary FrameTimes::Take() {
    Summary summary = _current;
    // Frames of 10, 20 and 30 ms give 60 / 3 = 20; no frames give 0 instead of a division by zero.
    summary.meanMs = summary.count > 0 ? _totalMs / double(summary.count) : 0.0;
    _current = Summary{};
    _totalMs = 0;
    return summary;
}

void RegisterFrameTimesCommand(engine::Driver& driver, FrameTimes& times) {
    driver.Register("frame-times", [&times](const nlohmann::json&, nlohmann::ordered_json& reply) {
        const FrameTimes::Summary summary = times.Take();
        reply["count"] = summary.count;
        reply["mean_ms"] = summary.meanMs;
        reply["longest_ms"] = summary.longestMs;
        reply["longest_frame"] = summary.longestFrame < 0 ? nlohmann::ordered_json(nullptr)
                                                          : nlohmann::ordered_json(summary.longestFrame);
        reply["longest_state"] = summary.longestFrame < 0 ? nlohmann::ordered_json(nullptr)
                                                          : nlohmann::ordered_json(summary.longestState);
    });
}

}  // namespace app
