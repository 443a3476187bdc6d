#pragma once

#include <string>

#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/IModel.h"
#include "core/registry/ISignalHandler.h"
#include "core/signals/CommandSet.h"
#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"
#include "garage/trigger/TriggerGarageInfo.h"

namespace Core::Garage {
class IGarage;
class ModelParking;
}  // namespace Core::Garage

namespace Garage::ParkingArea {

// The commands its buttons send.
inline constexpr KelCommon::Core::CommandSet kParkingAreaCommands{"ModelParkingArea", "upgrade"};

// The parking sign: stepping into its zone buys the next parking level. A purchase that fails
// changes nothing (the parking has no offer window).
class ModelParkingArea final : public engine::Component,
                               public virtual KelCommon::Core::IModel,
                               public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    template <typename T>
    using Observable = KelCommon::Core::ObservableData<T>;
    using KelCommon::Core::IModel::Signal;

    ModelParkingArea();

    Observable<TriggerGarageInfo> TriggerUpgrade{TriggerGarageInfo()};
    Observable<engine::WeakRef<engine::Collider>> TriggerZone{engine::WeakRef<engine::Collider>()};
    Observable<bool> Visible{false};
    Observable<bool> BtnUpgradeVisible{false};
    Observable<std::string> Message{std::string()};
    Observable<std::string> LevelLabel{std::string()};
    Observable<std::string> UpgradeLabel{std::string()};
    Observable<bool> TriggerUpgradeVisible{false};
    Observable<std::string> UpgradeCost{std::string()};

    // The garage's parking model, taken from the registry on the first frame; valid while its
    // garage model lives.
    ::Core::Garage::ModelParking* modelArea = nullptr;

    void Signal(const std::string& signal) override;
    const KelCommon::Core::CommandSet* Commands() const override { return &kParkingAreaCommands; }
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }
    void Refresh();

protected:
    void OnFirstFrame() override;

private:
    void OnUpgradeZone(const TriggerGarageInfo& info);
    // The parking model while its owner is alive, else null.
    ::Core::Garage::ModelParking* Parking() const;

    engine::WeakRef<::Core::Garage::IGarage> _owner;
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace Garage::ParkingArea
