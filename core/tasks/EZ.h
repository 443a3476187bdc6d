#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace KelCommon::Core {

// The game's timing facility: chains of timed tasks (waits, calls, progress callbacks) that run one
// after another in real time, advanced once per frame by a runner component after every other
// component's per-frame step. Pausing (time scale 0) does not slow them. Also a few easing curves.
//   EZ::SpawnGlobal()->Loop()->Delay(60)->Call(showAdvert);
//   auto fade = EZ::Spawn(GetObject())->Tween(0.3f, [this](float t) { SetAlpha(1 - t); });
class EZ {
public:
    class EZQueue;
    class EZRunner;

    // Host of the global runner; kept across scene loads.
    static engine::WeakRef<engine::SceneObject> globalRunner;
    static constexpr float b1 = 1.70158f;
    static constexpr float b2 = 2.70158f;

    // Creates the global runner object "EZRunner" in the current world, once per world.
    static void Initialization();
    // A chain advanced by the runner on `host` (one is added if it has none); it stops for good
    // when `host` is destroyed.
    static std::shared_ptr<EZQueue> Spawn(engine::SceneObject& host);
    // A chain advanced by the global runner (made on first use if Initialization has not run).
    static std::shared_ptr<EZQueue> SpawnGlobal();

    static float QuadIn(float t) { return t * t; }
    static float CubicOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); }
    static float CubicInOut(float t) { return (1.0f - t) * t * t * t + CubicOut(t) * t; }
    static float BackIn(float t) { return b2 * t * t * t - b1 * t * t; }
    static float BackOut(float t) { return 1.0f - BackIn(1.0f - t); }
    static float Bounce(float t, float power) { return (1.0f - t) * t * power + 1.0f; }

private:
    static std::shared_ptr<EZQueue> Start(EZRunner& runner);
};

// One chain of tasks. It stays valid while its owner or its runner holds it.
class EZ::EZQueue : public std::enable_shared_from_this<EZ::EZQueue> {
public:
    struct EZTask {
        float duration = 0.0f;
        std::function<void(float)> action;  // called with the progress, 0..1; may be empty
    };

    EZQueue() = default;
    // Its tasks may refer back to it, so a chain is never copied.
    EZQueue(const EZQueue&) = delete;
    EZQueue& operator=(const EZQueue&) = delete;

    // Public like the rest of the chain's state, for tests and tools; change it only through the
    // operations below.
    engine::WeakRef<EZRunner> runner;
    std::deque<EZTask> queue;
    std::optional<EZTask> currentAction;  // the task in progress; empty while its own action runs
    // Real seconds since start-up at which the current task started. Kept in double: a float
    // loses whole frames of precision after a day of play.
    double startTime = 0.0;
    bool isLooped = false;

    // Calls `action` with the progress while it runs, then once with exactly 1. Durations here and
    // in Delay are in real seconds; a negative (or NaN) one counts as 0.
    std::shared_ptr<EZQueue> Tween(float duration, std::function<void(float)> action);
    // Calls `action` once (nothing if it is empty).
    std::shared_ptr<EZQueue> Call(std::function<void()> action);
    std::shared_ptr<EZQueue> Delay(float duration);
    // From here on every finished task, this one included, goes back to the end of the queue.
    std::shared_ptr<EZQueue> Loop();
    // Stops the chain for good; the task in progress gets no further call.
    void Kill();
    // Stops the chain and calls every waiting task at once with progress 1, unguarded, so an
    // exception reaches the caller. The task in progress is not called again.
    void Forward();

    bool IsRunning() const { return static_cast<bool>(runner); }

    // The runner's step for this chain.
    void Advance(double realTime);

private:
    void Detach();
    std::shared_ptr<EZQueue> Append(float duration, std::function<void(float)> action);
};

// Advances the chains attached to it, after every other component's per-frame step.
class EZ::EZRunner final : public engine::Component {
public:
    // Real time of the current frame's step.
    double realTime = 0.0;
    // The chains it advances.
    std::vector<std::shared_ptr<EZQueue>> ezes;

    int ExecutionOrder() const override { return kLastExecutionOrder; }

    void Attach(std::shared_ptr<EZQueue> chain);
    void Detach(const EZQueue& chain);

protected:
    void OnFrame() override;
    void OnDestroyed() override;
};

}  // namespace KelCommon::Core
