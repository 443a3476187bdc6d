#pragma once

#include <string>

#include "core/interfaces/IRideCount.h"
#include "core/registry/IModel.h"
#include "economy/ridecount/RideCounter.h"
#include "engine/scene/Component.h"

namespace City::RideCounter {

// The ride counter of a scene (both the garage and the city have one): counts finished rides
// towards the level's quota and shows them; its object is shown only while the level has a quota.
// Its object must start active, or it never comes alive to register.
class ServiceRideCounter final : public engine::Component,
                                 public IRideCount,
                                 public virtual KelCommon::Core::IModel {
public:
    void Increase() override { _counter.Increase(); }
    void Init(const Core::LevelLoader::LevelEntry& level) override;
    bool Complete() const override { return _counter.Complete(); }
    KelCommon::Core::ObservableData<std::string> LabelRideCount() const override {
        return _counter.LabelRideCount();
    }

    KelCommon::Core::ObservableData<int32_t> Count() const { return _counter.Count(); }
    int32_t TargetCount() const { return _counter.TargetCount(); }
    const KelCommon::Core::PropertyTable& Properties() const override { return _counter.Properties(); }

protected:
    void OnAlive() override;

private:
    RideCounter _counter;
};

}  // namespace City::RideCounter
