/*
 * Drives a stand where a car is bought, upgraded and chosen. Signal sorts the panel's commands
 * into a direct upgrade, an upgrade after an advert, or the race button, whose effect depends on
 * whether the car is owned. Refresh rebuilds the panel from the car asset's state; the stand keeps
 * no progress of its own, so a change to the car needs a Refresh to show.
 */
#include "garage/cars/ModelGarageCar.h"

#include "core/interfaces/IAdSystem.h"
#include "core/interfaces/IGame.h"
#include "core/interfaces/IGarage.h"
#include "core/registry/ObservableService.h"
#include "core/signals/SignalSelectCar.h"
#include "economy/Messages.h"
#include "economy/data/VehicleData.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "garage/cars/StandTexts.h"

namespace Garage::Cars {

using ::Core::Garage::UpgradeStepInfo;
using ::Core::Garage::VehicleData;
using KelCommon::Core::ObservableService;

namespace {

// One upgradable amount of the panel: its button, the button's price and the amount's label.
struct UpgradeRow {
    // Held by value, yet ShowUpgrade's writes must reach the stand's own observables, so the row
    // relies on copies of an observable sharing one value.
    KelCommon::Core::ObservableData<bool> visible;
    KelCommon::Core::ObservableData<std::string> price;
    KelCommon::Core::ObservableData<std::string> amount;
};

// A step that costs 0 or more and has a step after it can be bought; a negative price marks the
// last step.
void ShowUpgrade(const UpgradeRow& row, const UpgradeStepInfo* now, const UpgradeStepInfo* next) {
    // With a next step present, a cost of 40 or 0 shows the button and -1 hides it; a missing step
    // hides it at any cost.
    const bool upgradable = now && next && now->upgradeCost >= 0;
    row.visible.SetValue(upgradable);
    row.price.SetValue(UpgradePriceLabel(now ? now->upgradeCost : 0));
    if (upgradable) {
        // Amounts 3 and 4 read as "3<sprite name=arrow>4"; the other branch shows the 3 alone, or
        // nothing without a current step.
        row.amount.SetValue(UpgradeStepLabel(now->value, next->value));
    } else {
        row.amount.SetValue(now ? AmountText(now->value) : std::string());
    }
}

}  // namespace

ModelGarageCar::ModelGarageCar() {
    _properties.Add("Unlocked", Unlocked);
    _properties.Add("Title", Title);
    _properties.Add("Subtitle", Subtitle);
    _properties.Add("BtnRaceLabel", BtnRaceLabel);
    _properties.Add("BtnGearVisible", BtnGearVisible);
    _properties.Add("BtnGearLabel", BtnGearLabel);
    _properties.Add("LabelGear", LabelGear);
    _properties.Add("BtnGasVisible", BtnGasVisible);
    _properties.Add("BtnGasLabel", BtnGasLabel);
    _properties.Add("LabelGas", LabelGas);
}

const engine::PrefabRef* ModelGarageCar::DisplayTemplate() const {
    // Points into the car asset, so it is null until the base class has found the car.
    return Car() ? &Car()->garageTemplate : nullptr;
}

void ModelGarageCar::Signal(const std::string& signal) {
    if (!kGarageCarCommands.Accept(signal, GetObject().Path())) return;
    const VehicleData* car = Car();
    // Race dereferences Car() unchecked and relies on this return.
    if (!car) return;
    if (signal == "race") {
        Race();
    } else if (signal == "gear") {
        car->GearUpgrade();
        Refresh();
    } else if (signal == "gas") {
        car->GasUpgrade();
        Refresh();
    } else if (signal == "rwgear") {
        // Passes the upgrade as a member pointer, so both rewarded commands share one advert path.
        RewardedUpgrade(&VehicleData::FreeGearUpgrade);
    } else if (signal == "rwgas") {
        RewardedUpgrade(&VehicleData::FreeGasUpgrade);
    }
}

void ModelGarageCar::Race() {
    const VehicleData& car = *Car();
    if (car.State.Value().unlocked) {
        auto* garage = ObservableService<::Core::Garage::IGarage>::Instance();
        if (!garage) {
            engine::Log::Error(GetObject().Path() + ": no " +
                               KelCommon::Core::TypeNames<::Core::Garage::IGarage>::Full() +
                               " is registered, so the car cannot be chosen");
            return;
        }
        // The garage takes the selection before the game model hears of it, so the choice is
        // already made when the signal arrives.
        garage->SelectCar(car);
        ObservableService<::Core::Game::IGame>::Try(
            [&](::Core::Game::IGame& game) { game.Signal(SignalSelectCar(car)); });
        return;
    }
    // Buying does not also start the drive: the press that unlocks the car ends in a refresh, and
    // a second press chooses it.
    if (!car.Purchase()) {
        ShowToast(std::string(::Core::Messages::kNotEnoughCoins));
        return;
    }
    Refresh();
}

// The car asset outlives the stand, so a reward that arrives after the stand has gone (the scene
// changed while the advert ran) still upgrades the car; only the refresh is skipped.
void ModelGarageCar::RewardedUpgrade(bool (VehicleData::*upgrade)() const) {
    const VehicleData* car = Car();
    ObservableService<AdSystem::IAdSystem>::Try([&](AdSystem::IAdSystem& ads) {
        // The upgrade happens only inside this callback, so asking for the advert changes nothing
        // by itself.
        ads.ShowRewarded([car, upgrade, self = engine::WeakRef<ModelGarageCar>::To(this)] {
            (car->*upgrade)();
            if (ModelGarageCar* stand = self.Get()) stand->Refresh();
        });
    });
}

void ModelGarageCar::Refresh() {
    const VehicleData* car = Car();
    if (!car) return;
    // Must come before the unlocked state is read, so that a free car taken here is shown as owned
    // in this same refresh.
    TakeFreeCar();
    const bool unlocked = car->State.Value().unlocked;
    Title.SetValue(car->title);
    Unlocked.SetValue(unlocked);
    // The copy was placed on the first frame whatever the car's state; it is hidden here while the
    // car is locked.
    if (engine::SceneObject* display = Display()) display->SetActive(unlocked);

    if (!unlocked) {
        BtnGasVisible.SetValue(false);
        BtnGearVisible.SetValue(false);
        Subtitle.SetValue("Locked");
        BtnRaceLabel.SetValue(BuyLabel(car->cost));
        const auto* gas = car->GasLevel();
        const auto* gear = car->GearLevel();
        LabelGas.SetValue(gas ? AmountText(gas->value) : std::string());
        LabelGear.SetValue(gear ? AmountText(gear->value) : std::string());
        // Returning here keeps ShowUpgrade from turning the upgrade buttons back on for a locked
        // car.
        return;
    }
    ShowUpgrade({BtnGasVisible, BtnGasLabel, LabelGas}, car->GasLevel(), car->GasNextLevel());
    ShowUpgrade({BtnGearVisible, BtnGearLabel, LabelGear}, car->GearLevel(), car->GearNextLevel());
    Subtitle.SetValue("Unlocked");
    BtnRaceLabel.SetValue("DRIVE");
}

}  // namespace Garage::Cars
