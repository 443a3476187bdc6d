/*
 * Steps the world frame by frame and decides when to stop. The bounded runs share one stop test,
 * made before each frame, so a quit request lets the current frame finish. Both driver calls go
 * through Run with one limit set, while RunOnPlatform hands the same test and step to the platform
 * as a callback.
 */
#include "app/RunLoop.h"

#include <chrono>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

namespace app {

RunLoop::RunLoop(engine::World& world, engine::ManualClock* manualClock, double fixedDt,
                 const engine::Input* input)
    : _world(world), _manualClock(manualClock), _fixedDt(fixedDt), _input(input) {}

std::atomic<bool>& RunLoop::InterruptFlag() {
    static std::atomic<bool> flag{false};
    return flag;
}

bool RunLoop::QuitRequested() const {
    // Nothing here clears _quit or the interrupt flag: once either is set, later runs return
    // without a frame.
    return _quit || InterruptFlag().load() || (_input && _input->QuitRequested());
}

void RunLoop::RunFrame() {
    const auto started = std::chrono::steady_clock::now();
    {
        // Everything one frame writes is one commit: a purchase, a fare with its rating or a level step
        // lands in the save whole or not at all, and what the frame showed is saved when it ends.
        engine::PrefBatch batch(engine::Prefs::Current());
        if (_beforeFrame) _beforeFrame();
        if (_manualClock) _manualClock->Advance(_fixedDt);
        _world.RunFrame();
    }
    // Counted before the callback, so the first frame reports as 1; its time includes the commit.
    ++_frames;
    if (_afterFrame)
        _afterFrame(
            _frames,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
}

double RunLoop::GameSeconds() const {
    return _world.GetTime().RealTimeSinceStartup();
}

bool RunLoop::Done(long startFrame, double startTime, std::optional<long> frames,
                   std::optional<double> seconds) const {
    if (QuitRequested()) return true;
    if (frames && _frames - startFrame >= *frames) return true;
    // Sixty steps of 1/60 may sum to just under 1.0; the slack avoids an extra frame.
    return seconds && GameSeconds() - startTime >= *seconds - 1e-9;
}

void RunLoop::Run(std::optional<long> frames, std::optional<double> seconds) {
    // Limits count from here: at frame 100, a limit of 10 stops at 110.
    const long startFrame = _frames;
    const double startTime = GameSeconds();
    while (!Done(startFrame, startTime, frames, seconds)) RunFrame();
}

void RunLoop::RunOnPlatform(std::optional<long> frames, std::optional<double> seconds) {
    const long startFrame = _frames;
    const double startTime = GameSeconds();
    engine::platform::RunFrames([=, this] {
        if (Done(startFrame, startTime, frames, seconds)) return false;
        RunFrame();
        return true;
    });
}

void RunLoop::AdvanceFrames(long frames) {
    Run(frames, std::nullopt);
}

void RunLoop::AdvanceSeconds(double seconds) {
    Run(std::nullopt, seconds);
}

}  // namespace app
