#include "garage/cars/ModelGarageTarget.h"

#include "core/interfaces/IGame.h"
#include "core/interfaces/IRideCount.h"
#include "core/registry/ObservableService.h"
#include "economy/Messages.h"
#include "economy/data/VehicleData.h"
#include "garage/cars/StandTexts.h"

namespace Garage::Cars {

using City::RideCounter::IRideCount;
using KelCommon::Core::ObservableData;
using KelCommon::Core::ObservableService;

namespace {

constexpr const char* kQuotaNotMet = "未达到条件";
// The caption of an exit whose car the player already has: nothing more to pay.
constexpr const char* kDriveOff = "DRIVE OFF";

}  // namespace

ModelGarageTarget::ModelGarageTarget() {
    _properties.Add("Cost", Cost);
    _properties.Add("BtnRaceLabel", BtnRaceLabel);
    // Read on each lookup: the counter of the run, or nothing while none is registered.
    _properties.AddPassThrough<std::string>("Rides", [] {
        const IRideCount* counter = ObservableService<IRideCount>::Instance();
        return counter ? counter->LabelRideCount() : ObservableData<std::string>(nullptr);
    });
}

void ModelGarageTarget::Signal(const std::string& signal) {
    const ::Core::Garage::VehicleData* car = Car();
    if (!car || signal != "race") return;
    // Without a ride counter the quota cannot be met (the registry logs its absence).
    bool quotaMet = false;
    ObservableService<IRideCount>::Try([&](const IRideCount& counter) { quotaMet = counter.Complete(); });
    if (!quotaMet) {
        ShowToast(kQuotaNotMet);
        return;
    }
    // A goal car bought before (at a stand of an older save, or at this exit in a repeated last
    // level) is not paid for twice.
    if (!car->State.Value().unlocked && !car->Purchase()) {
        ShowToast(std::string(::Core::Messages::kNotEnoughCoins));
        return;
    }
    Refresh();
    ObservableService<::Core::Game::IGame>::Try(
        [](::Core::Game::IGame& game) { game.Signal(std::string("dialog_win")); });
}

void ModelGarageTarget::Refresh() {
    const ::Core::Garage::VehicleData* car = Car();
    if (!car) return;
    TakeFreeCar();
    Cost.SetValue(std::to_string(car->cost));
    BtnRaceLabel.SetValue(car->State.Value().unlocked ? std::string(kDriveOff) : BuyLabel(car->cost));
}

}  // namespace Garage::Cars
