// One iteration of the world's frame loop. The order here is the contract every component
// relies on; see World::RunFrame.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/scene/World.h"

namespace engine {

namespace {
// Rounding in the accumulator must not eat a step: 5 × 0.02 s is five steps.
constexpr double kStepTolerance = 1e-7;
}  // namespace

template <typename Hook>
void World::StepComponents(StepHook list, std::uint8_t idleBit, Hook hook) {
    // The list does not change during a frame: newcomers join at the next frame's start and
    // removals happen at its end. Components marked for destruction are skipped. One whose hook
    // has shown that it does nothing leaves the list.
    const auto& stepping = _lists.Stepping(list);
    for (std::size_t i = 0; i < stepping.size(); ++i) {
        Component* component = stepping[i].component;
        if (component && component->_started && component->_enabledDelivered && !component->_destroying) {
            hook(*component);
            if (component->_idleHooks & idleBit) _lists.DropFromHook(list, i);
        }
    }
}

void World::RunFrame() {
    assert(_phase == FramePhase::Idle && "RunFrame is not re-entrant");
    double now = _clock->RealSeconds();
    double unscaled = now - _lastFrameRealTime;
    if (unscaled < 0.0) unscaled = 0.0;
    _lastFrameRealTime = now;
    _time.BeginFrame(now, static_cast<float>(unscaled));

    _phase = FramePhase::Input;
    for (std::size_t i = 0; i < _inputs.size(); ++i) _inputs[i]->PollInput();
    _scheduler.RunDue(now);

    _phase = FramePhase::FirstFrame;
    _lists.MergeNewcomers();
    _lists.RunFirstFrames();

    _phase = FramePhase::Physics;
    RunPhysicsSteps();

    _phase = FramePhase::Frame;
    StepComponents(StepHook::Frame, Component::kIdleFrame, [](Component& component) { component.OnFrame(); });

    _phase = FramePhase::AfterFrame;
    StepComponents(StepHook::AfterFrame, Component::kIdleAfterFrame,
                   [](Component& component) { component.OnAfterFrame(); });

    // What came alive during this frame (a level loaded by a task at its end) gets its first
    // frame before it is drawn, or its binders would show the template's text for a frame.
    _phase = FramePhase::FirstFrame;
    _lists.MergeNewcomers();
    _lists.RunFirstFrames();

    _phase = FramePhase::Render;
    if (_renderer) {
        double step = _time.FixedDeltaTime();
        _renderer->RenderFrame(static_cast<float>(std::clamp(_physicsAccumulator / step, 0.0, 1.0)));
    }

    _phase = FramePhase::Destroy;
    FlushDestroyed();
    _phase = FramePhase::Idle;
}

void World::RunPhysicsSteps() {
    double step = _time.FixedDeltaTime();
    _physicsAccumulator += _time.DeltaTime();
    int steps = 0;
    int maxSteps = _time.MaxPhysicsStepsPerFrame();
    while (_physicsAccumulator + kStepTolerance >= step && steps < maxSteps) {
        _physicsAccumulator -= step;
        ++steps;
        _time.SetInPhysicsStep(true);
        StepComponents(StepHook::PhysicsStep, Component::kIdlePhysicsStep,
                       [](Component& component) { component.OnPhysicsStep(); });
        if (_physics) _physics->StepPhysics(static_cast<float>(step));
        _time.SetInPhysicsStep(false);
    }
    if (_physicsAccumulator < 0.0) _physicsAccumulator = 0.0;
    // Past the cap the simulation falls behind on purpose rather than spiral: drop whole steps.
    if (_physicsAccumulator >= step) _physicsAccumulator = std::fmod(_physicsAccumulator, step);
    _physicsStepsLastFrame = steps;
}

void World::ResetFrameTimer() {
    _lastFrameRealTime = _clock->RealSeconds();
}

}  // namespace engine
