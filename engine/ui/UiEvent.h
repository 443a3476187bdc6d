#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks taking one value, each removable by the id it was added under.
// Callbacks added or removed while it is being invoked take effect from the next call.
template <typename T>
class UiEvent {
public:
    using Id = int;

    Id Add(std::function<void(T)> callback) {
        _callbacks.emplace_back(++_lastId, std::move(callback));
        return _lastId;
    }
    void Remove(Id id) {
        std::erase_if(_callbacks, [id](const auto& entry) { return entry.first == id; });
    }
    void Invoke(T value) const {
        const auto callbacks = _callbacks;
        for (const auto& entry : callbacks) entry.second(value);
    }
    bool Empty() const { return _callbacks.empty(); }

private:
    std::vector<std::pair<Id, std::function<void(T)>>> _callbacks;
    Id _lastId = 0;
};

}  // namespace engine
