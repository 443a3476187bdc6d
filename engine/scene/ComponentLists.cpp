#include "engine/scene/ComponentLists.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/Component.h"

namespace engine {

void ComponentLists::Add(Component& component) {
    component._waitingToJoin = true;
    _newcomers.push_back({&component, component.ExecutionOrder()});
    ++_live;
}

void ComponentLists::Remove(Component& component) {
    if (component._waitingToJoin) {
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
    std::size_t slot = component._steppingSlot;
    if (slot < _stepping.size() && _stepping[slot].component == &component) {
        _stepping[slot].component = nullptr;
        _holes = true;
        --_live;
    }
}

void ComponentLists::QueueFirstFrame(Component& component) {
    if (component._firstFrameQueued) return;
    component._firstFrameQueued = true;
    _firstFrameQueue.push_back(WeakRef<Component>::To(&component));
}

void ComponentLists::MergeNewcomers() {
    std::erase_if(_newcomers, [](const Entry& entry) { return entry.component == nullptr; });
    if (_newcomers.empty()) return;
    auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
    std::stable_sort(_newcomers.begin(), _newcomers.end(), byOrder);
    for (const Entry& entry : _newcomers) entry.component->_waitingToJoin = false;
    std::erase_if(_stepping, [](const Entry& entry) { return entry.component == nullptr; });
    _holes = false;
    std::vector<Entry> merged;
    merged.reserve(_stepping.size() + _newcomers.size());
    // std::merge takes equal elements from the first range first: older components keep going first.
    std::merge(_stepping.begin(), _stepping.end(), _newcomers.begin(), _newcomers.end(),
               std::back_inserter(merged), byOrder);
    _stepping.swap(merged);
    _newcomers.clear();
    NumberSlots();
}

void ComponentLists::NumberSlots() {
    for (std::size_t i = 0; i < _stepping.size(); ++i) _stepping[i].component->_steppingSlot = i;
}

void ComponentLists::RunFirstFrames() {
    std::vector<WeakRef<Component>> queue;
    queue.swap(_firstFrameQueue);
    for (auto& ref : queue) {
        Component* component = ref.Get();
        if (!component) continue;
        component->_firstFrameQueued = false;
        // A component disabled since it was queued goes back in the queue when it is enabled again.
        if (component->_started || !component->_enabledDelivered || component->_destroying) continue;
        component->_started = true;
        component->OnFirstFrame();
    }
}

void ComponentLists::Compact() {
    if (!_holes) return;
    std::erase_if(_stepping, [](const Entry& entry) { return entry.component == nullptr; });
    _holes = false;
    NumberSlots();
}

}  // namespace engine
