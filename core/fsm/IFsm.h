#pragma once

#include <typeinfo>

#include "core/registry/AnySignal.h"

namespace KelCommon::Core {

// How an owner holds its state machine without knowing the context type.
class IFsm {
public:
    virtual ~IFsm() = default;

    // Routes the signal, with its static type, to the current state.
    template <typename T>
    void Signal(const T& signal) {
        SendSignal(signal, [this](const AnySignal& s) { OnSignal(s); });
    }
    virtual void OnSignal(const AnySignal& signal) = 0;

    virtual void DoUpdate() = 0;

    // True when the current state is exactly a TState (not a subclass of it).
    template <typename TState>
    bool CompareState() const {
        return CurrentStateType() == typeid(TState);
    }
    virtual const std::type_info& CurrentStateType() const = 0;
};

}  // namespace KelCommon::Core
