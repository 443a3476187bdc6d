/*
 * Links a place in the city to the pick system above it: the point enters itself there when it
 * comes alive, takes its marker colour from the role it is given, and turns an incoming signal
 * into a visit report.
 */
#include "city/customers/CustomerPoint.h"

#include "city/customers/PickSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace City::CustomerSystem {

CustomerPoint::CustomerPoint() {
    _properties.Add("ParticleColor", _particleColor);
}

void CustomerPoint::OnAlive() {
    PickSystem* system = GetObject().FindComponentInParents<PickSystem>();
    if (!system) {
        engine::Log::Error("CustomerPoint on " + GetObject().Path() +
                           ": no PickSystem on it or above it; the car can not be sent here");
        // Without a system the point never enters the list of points, so it can not be chosen, and
        // its OnSignal does nothing.
        return;
    }
    _pickSystem = engine::WeakRef<PickSystem>::To(system);
    system->AddPickPoint(*this);
}

void CustomerPoint::SetState(PickPointState state) {
    switch (state) {
        case PickPointState::Pick:
            _particleColor.SetValue(pickColor);
            break;
        case PickPointState::Drop:
            _particleColor.SetValue(dropColor);
            break;
        default:
            _particleColor.Touch();
            break;
    }
}

// The signal's content is not read: its arrival alone counts as the visit.
void CustomerPoint::OnSignal(const KelCommon::Core::AnySignal&) {
    if (PickSystem* system = _pickSystem.Get())
        system->Signal(SignalVisitPoint{engine::WeakRef<CustomerPoint>::To(this)});
}

}  // namespace City::CustomerSystem
