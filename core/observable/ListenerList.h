#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace KelCommon::Core {

// Names one subscription so it can be taken out again; unique across all lists of the run.
// Zero is never handed out and stands for "no subscription".
using ListenerId = uint64_t;
ListenerId NextListenerId();

// A multicast callback: subscribers are called in the order they were added. A call works on the
// list as it stood when the call began: one added meanwhile is first called next time, and one
// removed meanwhile is still called this time, so a callback must stay callable until the call
// that is running has returned (capture a weak handle when its owner may go away in between).
template <typename... Args>
class ListenerList {
public:
    using Callback = std::function<void(Args...)>;

    ListenerList() = default;
    // A list belongs to its owner: copying an owner never copies its subscribers.
    ListenerList(const ListenerList&) : ListenerList() {}
    ListenerList& operator=(const ListenerList&) { return *this; }

    ListenerId Add(Callback callback) {
        const ListenerId id = NextListenerId();
        Writable().push_back({id, std::move(callback)});
        return id;
    }

    // Takes the subscription out; false when it is not (or no longer) in this list.
    bool Remove(ListenerId id) {
        if (!_entries) return false;
        for (std::size_t i = 0; i < _entries->size(); ++i) {
            if ((*_entries)[i].id != id) continue;
            std::vector<Entry>& entries = Writable();
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        return false;
    }

    bool Empty() const { return !_entries || _entries->empty(); }
    std::size_t Count() const { return _entries ? _entries->size() : 0; }

    void Invoke(Args... args) const {
        if (Empty()) return;
        // Holding the list keeps it as it was: Add and Remove during the loop copy it first.
        const std::shared_ptr<const std::vector<Entry>> snapshot = _entries;
        for (const Entry& entry : *snapshot) entry.callback(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Callback callback;
    };

    std::vector<Entry>& Writable() {
        if (!_entries)
            _entries = std::make_shared<std::vector<Entry>>();
        else if (_entries.use_count() > 1)
            _entries = std::make_shared<std::vector<Entry>>(*_entries);
        return *_entries;
    }

    std::shared_ptr<std::vector<Entry>> _entries;
};

}  // namespace KelCommon::Core
