#pragma once

#include <string>

#include "core/signals/CommandSet.h"
#include "engine/prefab/PrefabRef.h"
#include "garage/cars/CarStand.h"

namespace Garage::Cars {

// The commands its buttons send.
inline constexpr KelCommon::Core::CommandSet kGarageCarCommands{"ModelGarageCar", "race", "gear", "gas",
                                                                "rwgear",         "rwgas"};

// A car on display: walking up to it opens its panel, where the player buys it ("race" on a locked
// car), upgrades its tank ("gas") and durability ("gear") for coins or for a rewarded advert
// ("rwgas", "rwgear"), and chooses it for the drive ("race" once bought), which tells the game
// model with a SignalSelectCar.
class ModelGarageCar final : public CarStand {
public:
    using KelCommon::Core::IModel::Signal;

    ModelGarageCar();

    Observable<bool> Unlocked{false};
    Observable<std::string> Title{std::string()};
    Observable<std::string> Subtitle{std::string()};
    Observable<std::string> BtnRaceLabel{std::string()};
    Observable<bool> BtnGearVisible{false};
    Observable<std::string> BtnGearLabel{std::string()};
    Observable<std::string> LabelGear{std::string()};
    Observable<bool> BtnGasVisible{false};
    Observable<std::string> BtnGasLabel{std::string()};
    Observable<std::string> LabelGas{std::string()};

    void Signal(const std::string& signal) override;
    const KelCommon::Core::CommandSet* Commands() const override { return &kGarageCarCommands; }
    void Refresh() override;

protected:
    const engine::PrefabRef* DisplayTemplate() const override;

private:
    void Race();
    // The upgrade after a rewarded advert; `upgrade` is FreeGasUpgrade or FreeGearUpgrade.
    void RewardedUpgrade(bool (::Core::Garage::VehicleData::*upgrade)() const);
};

}  // namespace Garage::Cars
