/*
 * Sells parking levels through one trigger zone and one button command. The first frame takes the
 * parking model from the registered garage and subscribes to the zone. Both ways of buying end in
 * Refresh, which rewrites the price and the zone's visibility; nothing here runs per frame.
 */
#include "garage/areas/ModelParkingArea.h"

#include "core/interfaces/IGarage.h"
#include "core/registry/ObservableService.h"
#include "economy/garage/ModelParking.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "garage/areas/AreaTexts.h"
#include "garage/areas/AreaZone.h"

namespace Garage::ParkingArea {

using ::Core::Garage::IGarage;
using ::Core::Garage::ModelParking;
using KelCommon::Core::ObservableService;

ModelParkingArea::ModelParkingArea() {
    _properties.Add("TriggerUpgrade", TriggerUpgrade);
    _properties.Add("TriggerZone", TriggerZone);
    _properties.Add("Visible", Visible);
    _properties.Add("BtnUpgradeVisible", BtnUpgradeVisible);
    _properties.Add("Message", Message);
    _properties.Add("LevelLabel", LevelLabel);
    _properties.Add("UpgradeLabel", UpgradeLabel);
    _properties.Add("TriggerUpgradeVisible", TriggerUpgradeVisible);
    _properties.Add("UpgradeCost", UpgradeCost);
}

void ModelParkingArea::OnFirstFrame() {
    IGarage* garage = ObservableService<IGarage>::Instance();
    if (!garage) {
        engine::Log::Error(GetObject().Path() + ": no " + KelCommon::Core::TypeNames<IGarage>::Full() +
                           " is registered, so this station sells nothing");
        return;
    }
    // The owner and the raw model pointer are set together, since Parking() judges the second by
    // the first.
    _owner = engine::WeakRef<IGarage>::To(garage);
    modelArea = &garage->Parking();
    TriggerUpgrade.Listeners().Add(
        [self = engine::WeakRef<ModelParkingArea>::To(this)](const TriggerGarageInfo& info) {
            if (ModelParkingArea* area = self.Get()) area->OnUpgradeZone(info);
        });
    Refresh();
}

ModelParking* ModelParkingArea::Parking() const {
    // A raw pointer cannot tell whether its target still lives, so the weak reference to the
    // garage answers for it. Other methods should go through here and not use modelArea directly.
    return _owner ? modelArea : nullptr;
}

void ModelParkingArea::OnUpgradeZone(const TriggerGarageInfo& info) {
    ModelParking* parking = Parking();
    if (!parking || !Areas::IsPlayerEntry(info)) return;
    const auto* record = parking->LevelInfo();
    // Taken before Upgrade changes the level, so the coins show the price of the level just left.
    const int32_t paid = record ? record->upgradeCost : 0;
    // A failed purchase ends here, before any coins fly.
    if (!parking->Upgrade()) return;
    Areas::FlyCoinsToStation(Areas::EntrantTransform(info), info.transformTarget, paid);
    Refresh();
}

void ModelParkingArea::Signal(const std::string& signal) {
    if (!kParkingAreaCommands.Accept(signal, GetObject().Path())) return;
    ModelParking* parking = Parking();
    // The second test keeps a command later added to the set from buying a level by accident.
    if (!parking || signal != "upgrade") return;
    parking->Upgrade();
    Refresh();
}

void ModelParkingArea::Refresh() {
    const ModelParking* parking = Parking();
    if (!parking) return;
    const auto* record = parking->LevelInfo();
    // The level limit decides here, not the cost: with a MaxLevel of 5, the zone shows at level 4
    // and is hidden at 5.
    TriggerUpgradeVisible.SetValue(record && parking->Level().Value() < parking->MaxLevel());
    UpgradeCost.SetValue(record ? Areas::CostText(record->upgradeCost) : std::string());
}

}  // namespace Garage::ParkingArea
