/*
 * Tracks the selected car and its fuel and durability during a drive. The constructor attaches
 * listeners to Gas and Gear, so a write to either updates its progress value and may signal the
 * game. Init must copy the car list before it fills the tank and durability, since the full
 * amounts are looked up through the selected index. With no valid selection, full amounts and
 * progress are 0.
 */
#include "economy/garage/ModelGarage.h"

#include <algorithm>
#include <string>

#include "core/interfaces/IGame.h"
#include "core/registry/ObservableService.h"
#include "core/text/Format.h"
#include "economy/data/LevelEntry.h"
#include "economy/data/VehicleData.h"
#include "engine/log/Log.h"

namespace Core::Garage {

namespace {

void TellGame(const char* signal) {
    if (auto* game = KelCommon::Core::ObservableService<Game::IGame>::Instance())
        game->Signal(std::string(signal));
}

// A full amount of 0 (a car authored without a tank) reads as empty or full, never as NaN.
float Share(float amount, float full) {
    // A tank of 60 holding 15 gives 0.25.
    if (full > 0.0f) return amount / full;
    return amount > 0.0f ? 1.0f : 0.0f;
}

}  // namespace

ModelGarage::ModelGarage() {
    // The listeners capture this, which holds only while the model stays at one address; hence the
    // deleted copy operations.
    _gas.Listeners().Add([this](const float& gas) { OnGasWritten(gas); });
    _gear.Listeners().Add([this](const float& gear) { OnGearWritten(gear); });
    _selectedCar.ConnectPref("SelectedCar", 0);
    _properties.Add("SelectedCar", _selectedCar);
    _properties.Add("Gas", _gas);
    _properties.Add("GasProgress", _gasProgress);
    _properties.Add("Gear", _gear);
    _properties.Add("GearProgress", _gearProgress);
}

void ModelGarage::Init(const LevelLoader::LevelEntry& info) {
    engine::Log::Info(KelCommon::Core::Format("Selected car: {0}", _selectedCar.Value()));
    _vehicles = info.vehicleData;
    _parking.Init(info);
    _mechanic.Init(info);
    _gas.SetValue(FullTank());
    _gear.SetValue(FullDurability());
}

const VehicleData* ModelGarage::CurrentVehicle() const {
    const int32_t index = _selectedCar.Value();
    // The saved index may come from a level with a longer list, or be the -1 stored by SelectCar;
    // both give no car.
    if (index < 0 || static_cast<std::size_t>(index) >= _vehicles.size()) return nullptr;
    return _vehicles[static_cast<std::size_t>(index)];
}

float ModelGarage::FullTank() const {
    const VehicleData* car = CurrentVehicle();
    const GasLevelInfo* level = car ? car->GasLevel() : nullptr;
    return level ? level->value : 0.0f;
}

float ModelGarage::FullDurability() const {
    const VehicleData* car = CurrentVehicle();
    const GearLevelInfo* level = car ? car->GearLevel() : nullptr;
    return level ? level->value : 0.0f;
}

void ModelGarage::RefillGas() {
    _gas.SetValue(FullTank());
}

void ModelGarage::RefillHealth() {
    _gear.SetValue(FullDurability());
}

void ModelGarage::SelectCar(const VehicleData& data) {
    // Cars are matched by address, so data must be the very object in the list, not a copy. Gas
    // and Gear keep their amounts until a refill.
    const auto found = std::find(_vehicles.begin(), _vehicles.end(), &data);
    _selectedCar.SetValue(found == _vehicles.end() ? -1 : static_cast<int32_t>(found - _vehicles.begin()));
}

// With no car selected there is nothing to run dry: the progress reads 0 and nobody is told.
void ModelGarage::OnGasWritten(float gas) {
    if (!CurrentVehicle()) {
        _gasProgress.SetValue(0.0f);
        return;
    }
    const float share = Share(gas, FullTank());
    _gasProgress.SetValue(share);
    // The progress is set first, so the game finds it up to date when the signal arrives.
    if (share <= 0.0f) TellGame("gas_empty");
}

void ModelGarage::OnGearWritten(float gear) {
    if (!CurrentVehicle()) {
        _gearProgress.SetValue(0.0f);
        return;
    }
    _gearProgress.SetValue(Share(gear, FullDurability()));
    if (gear <= 0.0f) TellGame("car_broken");
}

}  // namespace Core::Garage
