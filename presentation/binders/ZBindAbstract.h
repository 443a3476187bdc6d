#pragma once

#include <string>

#include "core/observable/ObservableData.h"
#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"
#include "presentation/binders/BindTarget.h"
#include "presentation/utils/FindObservable.h"

namespace KelCommon::Binders {

// The base of every binder that names its value: on its first frame it takes the TComponent on
// its own object, looks up its host model's property `key` and from then on applies every value
// written to it. A failed lookup leaves the binder inert for good. The subscription outlives
// deactivation, so a binder that hides its own object still sees the value that shows it again.
template <typename TData, typename TComponent>
class ZBindAbstract : public engine::Component {
public:
    std::string key;

    // Empty until the first frame, and for good when the lookup failed.
    const Core::ObservableData<TData>& Observable() const { return _observable; }
    // The driven component; null before the first frame or once it is gone.
    TComponent* TargetComponent() const { return _component.Get(); }

protected:
    // Applies one value to the target component.
    virtual void SetValue(const TData& value) = 0;
    // What the binder shows right after binding; normally the current value.
    virtual void ApplyFirstValue(const TData& current) { SetValue(current); }

    void OnFirstFrame() override {
        _component = BindTarget<TComponent>::Find(GetObject());
        _observable = Utils::Helpers::FindObservable<TData>(GetObject(), key);
        if (!_observable) return;
        // The callback may outlive this binder inside a running notification: it checks first.
        _subscription =
            _observable.Listeners().Add([self = engine::WeakRef<ZBindAbstract>::To(this)](const TData& v) {
                if (ZBindAbstract* binder = self.Get()) binder->SetValue(v);
            });
        ApplyFirstValue(_observable.Value());
    }

    void OnDestroyed() override {
        if (_observable) _observable.Listeners().Remove(_subscription);
    }

private:
    Core::ObservableData<TData> _observable = nullptr;
    engine::WeakRef<TComponent> _component;
    Core::ListenerId _subscription = 0;
};

}  // namespace KelCommon::Binders
