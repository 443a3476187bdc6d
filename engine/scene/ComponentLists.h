#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Trackable.h"

namespace engine {

class Component;

// The stepping hooks, each with a list of its own.
enum class StepHook : std::uint8_t { PhysicsStep, Frame, AfterFrame };
constexpr int kStepHookCount = 3;

// The world's bookkeeping of living components: one stepping list per hook in execution order,
// the components waiting for their first frame, and the ones that came alive since the last
// merge. Components that come alive during a frame join the stepping lists at the start of the
// next one, so no list changes while a frame walks it. A component whose hook turns out to do
// nothing leaves that hook's list, so a town full of meshes and colliders costs nothing to step.
class ComponentLists {
public:
    // The component came alive.
    void Add(Component& component);
    // The component is being torn down; it leaves every list.
    void Remove(Component& component);
    void QueueFirstFrame(Component& component);
    // The component's `hook` does nothing: it leaves that list (at the next Compact).
    void DropFromHook(StepHook hook, std::size_t slot);

    // Start of a frame: join the newcomers, then run OnFirstFrame for the queue as it stands now.
    void MergeNewcomers();
    void RunFirstFrames();

    struct Entry {
        Component* component;  // null after a removal, until Compact()
        int order;
    };
    // Components in execution order.
    const std::vector<Entry>& Stepping(StepHook hook) const { return _stepping[Index(hook)]; }
    void Compact();
    std::size_t LiveCount() const { return _live; }

private:
    static int Index(StepHook hook) { return static_cast<int>(hook); }
    void NumberSlots(StepHook hook);

    std::vector<Entry> _stepping[kStepHookCount];
    std::vector<Entry> _newcomers;
    std::vector<WeakRef<Component>> _firstFrameQueue;
    std::size_t _live = 0;
    bool _holes = false;
};

}  // namespace engine
