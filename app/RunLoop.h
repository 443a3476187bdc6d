#pragma once

#include <atomic>
#include <functional>
#include <optional>

#include "engine/automation/Driver.h"

namespace engine {
class Input;
class ManualClock;
class World;
}  // namespace engine

namespace app {

// Advances the world a frame at a time: on the manual clock by a fixed step (as fast as the
// machine goes), otherwise on the real clock. Stops when asked to quit.
class RunLoop final : public engine::DriverHost {
public:
    // `input` (may be null) tells when the player closed the window.
    RunLoop(engine::World& world, engine::ManualClock* manualClock, double fixedDt,
            const engine::Input* input);

    void RunFrame();
    // Runs until `frames` or `seconds` (of real time on the run's clock), whichever comes first,
    // or until quit; neither: until quit.
    void Run(std::optional<long> frames, std::optional<double> seconds);
    // The same, a frame per displayed frame of the platform (in a browser this never returns).
    void RunOnPlatform(std::optional<long> frames, std::optional<double> seconds);

    void AdvanceFrames(long frames) override;
    void AdvanceSeconds(double seconds) override;
    long FrameCount() const override { return _frames; }
    double GameSeconds() const override;

    void RequestQuit() { _quit = true; }
    // Called before every frame (the autopilot's moment to move the stick).
    void SetBeforeFrame(std::function<void()> beforeFrame) { _beforeFrame = std::move(beforeFrame); }
    // Called after every frame, once its writes are committed, with the wall milliseconds it took.
    void SetAfterFrame(std::function<void(long frame, double wallMs)> afterFrame) {
        _afterFrame = std::move(afterFrame);
    }
    bool QuitRequested() const;

    // Ctrl-C and SIGTERM set this; the loop ends after the frame in progress.
    static std::atomic<bool>& InterruptFlag();

private:
    bool Done(long startFrame, double startTime, std::optional<long> frames,
              std::optional<double> seconds) const;

    engine::World& _world;
    engine::ManualClock* _manualClock;
    double _fixedDt;
    const engine::Input* _input;
    std::function<void()> _beforeFrame;
    std::function<void(long, double)> _afterFrame;
    long _frames = 0;
    bool _quit = false;
};

}  // namespace app
