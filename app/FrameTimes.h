#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace engine {
class Driver;
}

namespace app {

// The wall time each frame took, for whoever measures the real game: summed for the driver's
// "frame-times" and, when a file is open, written there one line per frame.
class FrameTimes {
public:
    struct Summary {
        long count = 0;
        double meanMs = 0;
        double longestMs = 0;
        long longestFrame = -1;
        std::string longestState;  // the game state the longest frame ended in
    };

    // Starts the per-frame file ("frame<TAB>wall_ms<TAB>state" after a header line).
    bool OpenFile(const std::string& path, std::string& error);
    void Record(long frame, double wallMs, const std::string& state);
    // What was recorded since the previous call, which starts a new count.
    Summary Take();

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> _file;
    Summary _current;
    double _totalMs = 0;
};

// {"cmd":"frame-times"}: count, mean_ms, longest_ms, longest_frame and longest_state of the
// frames since the last call.
void RegisterFrameTimesCommand(engine::Driver& driver, FrameTimes& times);

}  // namespace app
