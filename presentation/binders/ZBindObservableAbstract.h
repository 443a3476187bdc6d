#pragma once

#include "core/observable/ObservableData.h"
#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"

namespace KelCommon::Binders {

// The base of binders whose observable is supplied by code (read from a registered service, say)
// rather than found by name: on the first frame it subscribes OnLevel and applies the current
// value; when destroyed it unsubscribes.
template <typename T>
class ZBindObservableAbstract : public engine::Component {
protected:
    // Where the value comes from; must be a valid observable by the first frame.
    virtual Core::ObservableData<T> Observable() const = 0;
    virtual void OnLevel(const T& value) = 0;

    void OnFirstFrame() override {
        _bound = Observable();
        if (!_bound) return;
        _subscription =
            _bound.Listeners().Add([self = engine::WeakRef<ZBindObservableAbstract>::To(this)](const T& v) {
                if (ZBindObservableAbstract* binder = self.Get()) binder->OnLevel(v);
            });
        OnLevel(_bound.Value());
    }

    void OnDestroyed() override {
        if (_bound) _bound.Listeners().Remove(_subscription);
    }

private:
    Core::ObservableData<T> _bound = nullptr;
    Core::ListenerId _subscription = 0;
};

}  // namespace KelCommon::Binders
