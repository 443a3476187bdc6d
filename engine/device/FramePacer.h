#pragma once

namespace engine {

// Keeps frames to a target rate: after each frame, says how long to wait so frames start at
// even intervals. A frame that ran late moves the schedule on instead of rushing the next
// ones to catch up. Times are seconds on any steady clock.
class FramePacer {
public:
    // 0 or less: no limit.
    void SetTargetRate(int framesPerSecond);
    int TargetRate() const { return _rate; }

    // Called at the end of a frame at time `now`: how long to wait before the next frame starts.
    double DelayAfterFrame(double now);
    // Waits for that delay on the real clock (sleeps, then spins the last stretch).
    void WaitForNextFrame();

private:
    int _rate = 0;
    double _nextStart = -1;
};

}  // namespace engine
