#pragma once

#include <cassert>
#include <functional>

#include "core/observable/ListenerList.h"
#include "core/text/Format.h"
#include "core/text/TypeNames.h"
#include "engine/base/Trackable.h"
#include "engine/log/Log.h"

namespace KelCommon::Core {

// The service registry: one global slot per service type T, reached through accessor fields of
// this type (`ObservableService<ICamera> _camera;`), which hold nothing themselves. Slots are keyed
// by the exact type: an instance registered as two interfaces occupies two slots.
// A slot holds its instance weakly: once a scene object's component is destroyed (or expires) the
// slot reads empty, released or not. Objects that are not Trackable (the global models) must
// outlive their registration. Main thread only.
template <typename T>
class ObservableService {
public:
    using InstanceListener = std::function<void(T*)>;

    // Fills the slot, replacing what was there, then tells every OnInstance subscriber.
    static void Register(T* instance) {
        assert(instance && "register an instance, not nullptr");
        Slot& slot = GetSlot();
        slot.instance = engine::WeakRef<T>::To(instance);
        slot.onInstance.Invoke(instance);
    }

    // Empties the slot and tells the subscribers (with nullptr) only when `instance` is the one
    // registered: a component of an outgoing scene never releases its successor.
    static void Release(T* instance) {
        assert(instance && "release an instance, not nullptr");
        Slot& slot = GetSlot();
        if (!slot.instance.Refers(instance)) return;
        slot.instance.Reset();
        slot.onInstance.Invoke(nullptr);
    }

    // The registered instance, or nullptr; for services that must exist.
    static T* Instance() { return GetSlot().instance.Get(); }

    // Calls `callback(T&)` with the instance and returns true; with an empty slot logs the warning
    // "No ObservableService<full name of T>" and returns false. For optional services.
    template <typename Callback>
    static bool Try(Callback&& callback) {
        T* instance = Instance();
        if (!instance) {
            engine::Log::Warning(Format("No ObservableService<{0}>", TypeNames<T>::Full()));
            return false;
        }
        callback(*instance);
        return true;
    }

    // Subscribes to every change of the slot and calls the subscriber at once with the current
    // instance (nullptr when empty). Keep the id to unsubscribe.
    static ListenerId OnInstance(InstanceListener subscriber) {
        const ListenerId id = GetSlot().onInstance.Add(subscriber);
        subscriber(Instance());
        return id;
    }
    static void RemoveOnInstance(ListenerId id) { GetSlot().onInstance.Remove(id); }

    // Accessor-field reading: `_camera->State()` where the service must exist.
    T* operator->() const {
        T* instance = Instance();
        assert(instance && "required service is not registered");
        return instance;
    }

private:
    struct Slot {
        engine::WeakRef<T> instance;
        ListenerList<T*> onInstance;
    };

    static Slot& GetSlot() {
        static Slot slot;
        return slot;
    }
};

}  // namespace KelCommon::Core
