#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/observable/ListenerList.h"
#include "core/observable/PrefCodec.h"
#include "core/text/TextForm.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefStore.h"

namespace KelCommon::Core {

// What every observable offers without its value type: property tables hold these, and the
// automation driver reads values through them.
class ObservableBase {
public:
    virtual ~ObservableBase() = default;
    virtual const std::type_info& ValueType() const = 0;
    // The value's text form, as "{0}" formats it.
    virtual std::string ValueText() const = 0;
    virtual void Touch() const = 0;
};

// A watched value with its subscriber list. A handle: copies share one value and one list, so a
// model hands its observables out and others subscribe to them. Every write notifies, equal or
// not; an observable connected to a preference key also writes every value to the store.
// A handle made from nullptr is empty (no value) until it is assigned one that is not.
template <typename T>
class ObservableData {
public:
    using Listener = ListenerList<const T&>;

    ObservableData() : _shared(std::make_shared<Shared>()) {}
    explicit ObservableData(T initial) : _shared(std::make_shared<Shared>(std::move(initial))) {}
    // The empty handle. A template so that a literal 0 still means the value 0, not "empty".
    template <typename Null>
    requires std::is_same_v<Null, std::nullptr_t> ObservableData(Null) {
    }  // NOLINT(google-explicit-constructor)

    explicit operator bool() const { return _shared != nullptr; }
    // Same shared value, not equal values.
    friend bool operator==(const ObservableData& a, const ObservableData& b) {
        return a._shared == b._shared;
    }

    // The reference is to the shared value: it changes with the next write.
    const T& Value() const { return Get().value; }

    // Stores the value, then calls every subscriber with it in the order they subscribed. A
    // subscriber that writes again causes a complete nested notification first; the rest of this
    // one still receives the value it began with.
    void SetValue(T value) const {
        Shared& shared = Get();
        shared.value = std::move(value);
        if (shared.listeners.Empty()) return;
        const T sent = shared.value;
        shared.listeners.Invoke(sent);
    }

    // Calls every subscriber with the current value; a connected observable stores it again.
    void Touch() const { Get().Touch(); }

    // Subscribers add and remove themselves here; keep the ListenerId that Add returns.
    Listener& Listeners() const { return Get().listeners; }

    // Connects to preference key `name`: loads the stored value (or `def`; a JSON record loads a
    // default-constructed value), writes it to Value, notifying the subscribers already attached,
    // then appends the writer, which stores every later value. Connect once. The program installs
    // its store before any model is made; without one this asserts (and only loads `def` when
    // asserts are compiled out).
    ObservableData ConnectPref(std::string name, T def) const {
        Shared& shared = Get();
        assert(!shared.connected && "an observable is connected to one key only");
        shared.connected = true;
        engine::PrefStore* store = engine::Prefs::Current();
        assert(store && "ConnectPref needs a preference store: install one with engine::Prefs::SetCurrent");
        if (!store) engine::Log::Error("No preference store: \"" + name + "\" is neither loaded nor saved");
        SetValue(store ? PrefCodec<T>::Load(*store, name, def) : std::move(def));
        shared.listeners.Add([key = std::move(name)](const T& value) {
            engine::PrefStore* current = engine::Prefs::Current();
            assert(current && "a connected observable was written with no preference store installed");
            if (current) PrefCodec<T>::Save(*current, key, value);
        });
        return *this;
    }

    bool Connected() const { return Get().connected; }

    // For property tables: the untyped side of this observable, and the way back.
    std::shared_ptr<ObservableBase> Untyped() const { return _shared; }
    // Empty when `untyped` is empty or holds another value type.
    static ObservableData FromUntyped(const std::shared_ptr<ObservableBase>& untyped) {
        ObservableData handle = nullptr;
        if (untyped && untyped->ValueType() == typeid(T))
            handle._shared = std::static_pointer_cast<Shared>(untyped);
        return handle;
    }

private:
    struct Shared final : ObservableBase {
        Shared() = default;
        explicit Shared(T initial) : value(std::move(initial)) {}

        const std::type_info& ValueType() const override { return typeid(T); }
        std::string ValueText() const override { return TextOf(value); }
        void Touch() const override {
            if (listeners.Empty()) return;
            const T sent = value;
            listeners.Invoke(sent);
        }

        T value{};
        mutable Listener listeners;
        bool connected = false;
    };

    Shared& Get() const {
        assert(_shared && "use of an empty observable handle");
        return *_shared;
    }

    std::shared_ptr<Shared> _shared;
};

}  // namespace KelCommon::Core
