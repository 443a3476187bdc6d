#include <exception>
#include <string>

#include "core/tasks/EZ.h"
#include "engine/log/Log.h"

namespace KelCommon::Core {

namespace {

constexpr std::size_t kMostLoopedCompletionsPerFrame = 1000;

// An exception from a task is logged and the chain carries on as if the call had returned.
void CallGuarded(const std::function<void(float)>& action, float progress) {
    if (!action) return;
    try {
        action(progress);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("EZ task failed: ") + error.what());
    } catch (...) {
        engine::Log::Error("EZ task failed with an unknown exception");
    }
}

}  // namespace

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Append(float duration, std::function<void(float)> action) {
    // A negative or NaN duration would move the start time back or poison it for every later task.
    queue.push_back({duration > 0.0f ? duration : 0.0f, std::move(action)});
    return shared_from_this();
}

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Tween(float duration, std::function<void(float)> action) {
    return Append(duration, std::move(action));
}

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Call(std::function<void()> action) {
    if (!action) return Append(0.0f, nullptr);
    return Append(0.0f, [action = std::move(action)](float) { action(); });
}

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Delay(float duration) {
    return Append(duration, nullptr);
}

std::shared_ptr<EZ::EZQueue> EZ::EZQueue::Loop() {
    // The chain outlives its tasks (the runner or the owner holds it), so a raw pointer is safe.
    return Append(0.0f, [this](float) { isLooped = true; });
}

void EZ::EZQueue::Detach() {
    auto keepAlive = shared_from_this();  // the runner may hold the last reference
    if (EZRunner* owner = runner.Get()) owner->Detach(*this);
    runner.Reset();
}

void EZ::EZQueue::Kill() {
    Detach();
    queue.clear();
    currentAction.reset();
}

void EZ::EZQueue::Forward() {
    auto keepAlive = shared_from_this();
    Detach();
    currentAction.reset();
    while (!queue.empty()) {
        EZTask task = std::move(queue.front());
        queue.pop_front();
        if (task.action) task.action(1.0f);
    }
}

void EZ::EZQueue::Advance(double realTime) {
    auto keepAlive = shared_from_this();
    // A looping cycle that takes no time (or too little to move a start time of many seconds)
    // would spin for ever within one frame; such a cycle runs once per frame instead. A cycle of
    // very short tasks is capped too: its backlog is worked off over the next frames, so the
    // timing still does not drift.
    std::size_t instantCompletions = 0;
    std::size_t loopedCompletions = 0;
    while (IsRunning()) {
        if (!currentAction) {
            if (queue.empty()) {
                Detach();
                return;
            }
            currentAction = std::move(queue.front());
            queue.pop_front();
        }
        const double elapsed = realTime - startTime;
        const float duration = currentAction->duration;
        // The task is held here while it runs: Kill or Forward from inside it clears
        // currentAction, and its action (with what it captured) must outlive that call.
        EZTask task = std::move(*currentAction);
        currentAction.reset();
        if (elapsed < duration) {
            CallGuarded(task.action, static_cast<float>(elapsed / duration));
            if (IsRunning()) currentAction = std::move(task);
            return;
        }
        CallGuarded(task.action, 1.0f);
        if (!IsRunning()) return;  // killed or forwarded from inside the task
        const double started = startTime;
        startTime += duration;
        instantCompletions = startTime > started ? 0 : instantCompletions + 1;
        if (!isLooped) continue;
        queue.push_back(std::move(task));
        if (instantCompletions >= queue.size() || ++loopedCompletions >= kMostLoopedCompletionsPerFrame)
            return;
    }
}

}  // namespace KelCommon::Core
