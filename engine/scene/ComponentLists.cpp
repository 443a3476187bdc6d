/*
 * Keeps living components in one list per hook, sorted by execution order. Add parks a component
 * among the newcomers; MergeNewcomers puts it in all three lists and stores its index in each, so
 * that Remove can blank its entries without a search. Blanked entries stay as null holes until a
 * merge or Compact erases them and renumbers the rest, which keeps indices steady for whoever is
 * walking a list.
 */
#include "engine/scene/ComponentLists.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/Component.h"

namespace engine {

namespace {
constexpr StepHook kHooks[kStepHookCount] = {StepHook::PhysicsStep, StepHook::Frame, StepHook::AfterFrame};
}  // namespace

void ComponentLists::Add(Component& component) {
    component._waitingToJoin = true;
    _newcomers.push_back({&component, component.ExecutionOrder()});
    ++_live;
}

void ComponentLists::Remove(Component& component) {
    if (component._waitingToJoin) {
        // A newcomer has no slots yet, so it has to be searched for. Its entry is only blanked
        // here; the next merge erases it.
        auto it = std::find_if(_newcomers.begin(), _newcomers.end(),
                               [&component](const Entry& entry) { return entry.component == &component; });
        if (it != _newcomers.end()) {
            it->component = nullptr;
            --_live;
        }
        component._waitingToJoin = false;
        return;
    }
    // Whole levels are torn down at once, so this must not search.
    for (StepHook hook : kHooks) {
        auto& list = _stepping[Index(hook)];
        const std::size_t slot = component._steppingSlots[Index(hook)];
        // The slot can be stale. If this component left the list from slot 3 and Compact then
        // moved another from 4 to 3, blanking without the pointer check would silence the other
        // one.
        if (slot < list.size() && list[slot].component == &component) {
            list[slot].component = nullptr;
            _holes = true;
        }
    }
    if (component._joined) --_live;
    component._joined = false;
}

void ComponentLists::DropFromHook(StepHook hook, std::size_t slot) {
    auto& list = _stepping[Index(hook)];
    if (slot >= list.size()) return;
    // Only this hook's entry goes: the component is still alive and may step in the other lists,
    // so the live count stays.
    list[slot].component = nullptr;
    _holes = true;
}

void ComponentLists::QueueFirstFrame(Component& component) {
    if (component._firstFrameQueued) return;
    component._firstFrameQueued = true;
    _firstFrameQueue.push_back(WeakRef<Component>::To(&component));
}

void ComponentLists::MergeNewcomers() {
    // Must come first, as the loops below dereference each newcomer.
    std::erase_if(_newcomers, [](const Entry& entry) { return entry.component == nullptr; });
    if (_newcomers.empty()) return;
    auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
    // Stable, so orders 5, 0, 0 become 0, 0, 5 with the two zeros still in the order they were
    // added.
    std::stable_sort(_newcomers.begin(), _newcomers.end(), byOrder);
    for (const Entry& entry : _newcomers) {
        entry.component->_waitingToJoin = false;
        entry.component->_joined = true;
    }
    for (StepHook hook : kHooks) {
        auto& list = _stepping[Index(hook)];
        std::erase_if(list, [](const Entry& entry) { return entry.component == nullptr; });
        std::vector<Entry> merged;
        merged.reserve(list.size() + _newcomers.size());
        // std::merge takes equal elements from the first range first: older components keep going first.
        std::merge(list.begin(), list.end(), _newcomers.begin(), _newcomers.end(), std::back_inserter(merged),
                   byOrder);
        list.swap(merged);
        NumberSlots(hook);
    }
    _holes = false;
    _newcomers.clear();
}

void ComponentLists::NumberSlots(StepHook hook) {
    auto& list = _stepping[Index(hook)];
    for (std::size_t i = 0; i < list.size(); ++i) list[i].component->_steppingSlots[Index(hook)] = i;
}

void ComponentLists::RunFirstFrames() {
    std::vector<WeakRef<Component>> queue;
    // Hooks may queue more components. Those land in the emptied member and wait for the next
    // call, and the loop's own vector never grows under it.
    queue.swap(_firstFrameQueue);
    for (auto& ref : queue) {
        Component* component = ref.Get();
        if (!component) continue;
        component->_firstFrameQueued = false;
        // A component disabled since it was queued goes back in the queue when it is enabled again.
        if (component->_started || !component->_enabledDelivered || component->_destroying) continue;
        // Set before the hook, so a component that disables and enables itself in OnFirstFrame is
        // not queued a second time.
        component->_started = true;
        component->OnFirstFrame();
    }
}

void ComponentLists::Compact() {
    if (!_holes) return;
    for (StepHook hook : kHooks) {
        std::erase_if(_stepping[Index(hook)], [](const Entry& entry) { return entry.component == nullptr; });
        NumberSlots(hook);
    }
    _holes = false;
}

}  // namespace engine
