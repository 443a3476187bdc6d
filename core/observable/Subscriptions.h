#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/observable/ObservableData.h"

namespace KelCommon::Core {

// Listeners that a short-lived owner (a scene component) adds to longer-lived observables (a
// global model's), taken out again when the owner goes, so a model that outlives many scenes
// does not collect listeners of the scenes that are gone.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    template <typename T>
    void Add(const ObservableData<T>& data, std::function<void(const T&)> callback) {
        const ListenerId id = data.Listeners().Add(std::move(callback));
        _removers.push_back([data, id] { data.Listeners().Remove(id); });
    }

    void Clear() {
        for (auto& remove : _removers) remove();
        _removers.clear();
    }

private:
    std::vector<std::function<void()>> _removers;
};

}  // namespace KelCommon::Core
