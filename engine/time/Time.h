#pragma once

#include <cstdint>

#include "engine/time/Clock.h"

namespace engine {

// The time a frame sees: frame deltas (scaled and unscaled), time scale, the fixed physics step,
// the frame counter, and live readings of real time and the local wall clock.
// The world's frame loop writes the frame values; everyone else reads them.
class Time {
public:
    explicit Time(const Clock& clock) : _clock(&clock) {}

    // Scaled seconds of this frame; inside a physics step, the fixed step instead.
    float DeltaTime() const { return _inPhysicsStep ? _fixedDeltaTime : _deltaTime; }
    // Real seconds of this frame, whatever the time scale.
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float TimeScale() const { return _timeScale; }
    // 0 pauses scaled time and physics; real time goes on. Negative values are taken as 0.
    void SetTimeScale(float scale) { _timeScale = scale > 0.0f ? scale : 0.0f; }

    float FixedDeltaTime() const { return _fixedDeltaTime; }
    // Non-positive steps are refused (kept as they were).
    void SetFixedDeltaTime(float seconds) {
        if (seconds > 0.0f) _fixedDeltaTime = seconds;
    }
    int MaxPhysicsStepsPerFrame() const { return _maxPhysicsSteps; }
    void SetMaxPhysicsStepsPerFrame(int steps) { _maxPhysicsSteps = steps > 0 ? steps : 1; }
    bool InPhysicsStep() const { return _inPhysicsStep; }

    // Frames begun so far; 1 during the first frame.
    std::int64_t FrameCount() const { return _frameCount; }
    // Scaled seconds summed over all frames so far.
    double GameTime() const { return _gameTime; }
    // Real seconds since start-up, read from the clock now (not frozen at frame start).
    double RealTimeSinceStartup() const { return _clock->RealSeconds(); }
    // Real seconds since start-up at the start of this frame.
    double FrameStartRealTime() const { return _frameStartRealTime; }
    // Local wall clock: 100-ns ticks since 0001-01-01, UTC ticks plus the zone offset.
    std::int64_t LocalTicks() const { return _clock->LocalTicks(); }
    std::int64_t UtcTicks() const { return _clock->UtcTicks(); }

    const Clock& GetClock() const { return *_clock; }

    // Called by the frame loop only.
    void BeginFrame(double realNow, float unscaledDelta);
    void SetInPhysicsStep(bool inside) { _inPhysicsStep = inside; }

private:
    const Clock* _clock;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _timeScale = 1.0f;
    float _fixedDeltaTime = 0.02f;
    int _maxPhysicsSteps = 8;
    bool _inPhysicsStep = false;
    std::int64_t _frameCount = 0;
    double _gameTime = 0.0;
    double _frameStartRealTime = 0.0;
};

}  // namespace engine
