#pragma once

#include "city/customers/PickTypes.h"
#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/IModel.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace City::CustomerSystem {

class PickSystem;

// A place in the city where a customer waits or is set down. It sits on the object of its
// trigger volume, under the pick system's object; when the car reaches it, whatever the car sends,
// it reports itself to its pick system. Its marker shows the colour of its current role.
class CustomerPoint final : public engine::Component, public virtual KelCommon::Core::IModel {
public:
    CustomerPoint();

    engine::Color pickColor{0, 1, 0, 1};
    engine::Color dropColor{0, 1, 0, 1};

    KelCommon::Core::ObservableData<engine::Color> ParticleColor() const { return _particleColor; }
    PickSystem* System() const { return _pickSystem.Get(); }

    void SetState(PickPointState state);

    void OnSignal(const KelCommon::Core::AnySignal& signal) override;
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

protected:
    void OnAlive() override;

private:
    engine::WeakRef<PickSystem> _pickSystem;
    KelCommon::Core::ObservableData<engine::Color> _particleColor{engine::Color::Clear()};
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace City::CustomerSystem
