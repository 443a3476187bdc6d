#pragma once

#include "core/observable/PropertyTable.h"
#include "core/registry/AnySignal.h"
#include "core/signals/CommandSet.h"

namespace KelCommon::Core {

// Everything that accepts signals. Signal<T> keeps the sender's static type T: the signal reaches
// ISignalHandler<T> and no handler of a base or derived type. Models that route signals elsewhere
// (to their state machine, to another model) override OnSignal, the one virtual entry point.
// Interfaces extend it with `public virtual`, so a class implementing several is one model.
class IModel : public virtual SignalReceiver {
public:
    template <typename T>
    void Signal(const T& signal) {
        SendSignal(signal, [this](const AnySignal& s) { OnSignal(s); });
    }

    // By default: this object's ISignalHandler of the signal's type, or the information line
    // "<full class name> can not process signal of type <short signal type name>".
    virtual void OnSignal(const AnySignal& signal);

    // The observables this model publishes by property name; none unless the model overrides it.
    virtual const PropertyTable& Properties() const;

    // The string commands this model acts on, for checks of the data that sends them (a button's
    // key); null for a model that takes none.
    virtual const CommandSet* Commands() const { return nullptr; }
};

}  // namespace KelCommon::Core
