#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Trackable.h"

namespace engine {

class Component;

// The world's bookkeeping of living components: the stepping list in execution order, the
// components waiting for their first frame, and the ones that came alive since the last merge.
// Components that come alive during a frame join the stepping list at the start of the next one,
// so the list never changes while a frame walks it.
class ComponentLists {
public:
    // The component came alive.
    void Add(Component& component);
    // The component is being torn down; it leaves every list.
    void Remove(Component& component);
    void QueueFirstFrame(Component& component);

    // Start of a frame: join the newcomers, then run OnFirstFrame for the queue as it stands now.
    void MergeNewcomers();
    void RunFirstFrames();

    struct Entry {
        Component* component;  // null after a removal, until Compact()
        int order;
    };
    // Components in execution order.
    const std::vector<Entry>& Stepping() const { return _stepping; }
    void Compact();
    std::size_t LiveCount() const { return _live; }

private:
    void NumberSlots();

    std::vector<Entry> _stepping;
    std::vector<Entry> _newcomers;
    std::vector<WeakRef<Component>> _firstFrameQueue;
    std::size_t _live = 0;
    bool _holes = false;
};

}  // namespace engine
