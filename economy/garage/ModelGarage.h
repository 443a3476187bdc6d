#pragma once

#include <cstdint>
#include <vector>

#include "core/interfaces/IGarage.h"
#include "core/observable/PropertyTable.h"
#include "economy/garage/MechanicModel.h"
#include "economy/garage/ModelParking.h"
#include "engine/base/Trackable.h"

namespace Core::Garage {

// The garage as a place: the parking lot, the mechanics, the level's cars with the selected one
// ("SelectedCar", an index into the level's car list), and that car's fuel and durability during a
// drive. The city car writes Gas and Gear; this model turns them into progress values and tells the
// game model "gas_empty" or "car_broken" whenever they are written at or below zero.
class ModelGarage final : public IGarage, public engine::Trackable {
public:
    ModelGarage();
    ModelGarage(const ModelGarage&) = delete;
    ModelGarage& operator=(const ModelGarage&) = delete;

    // Takes the level's tables and cars and fills the selected car's tank and durability.
    void Init(const LevelLoader::LevelEntry& info) override;
    ModelParking& Parking() override { return _parking; }
    MechanicModel& Mechanic() override { return _mechanic; }
    float StaffIncome() const override { return _mechanic.Income(); }
    std::vector<const VehicleData*> ListVehicle() const override { return _vehicles; }
    const VehicleData* CurrentVehicle() const override;
    void RefillGas() override;
    KelCommon::Core::ObservableData<float> GasProgress() const override { return _gasProgress; }
    KelCommon::Core::ObservableData<float> Gas() const override { return _gas; }
    void RefillHealth() override;
    KelCommon::Core::ObservableData<float> GearProgress() const override { return _gearProgress; }
    KelCommon::Core::ObservableData<float> Gear() const override { return _gear; }
    // Selects `data` by its place in the level's list; -1 when it is not there.
    void SelectCar(const VehicleData& data) override;

    KelCommon::Core::ObservableData<int32_t> SelectedCar() const { return _selectedCar; }
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

private:
    float FullTank() const;
    float FullDurability() const;
    void OnGasWritten(float gas);
    void OnGearWritten(float gear);

    KelCommon::Core::ObservableData<int32_t> _selectedCar{0};
    ModelParking _parking;
    MechanicModel _mechanic;
    std::vector<const VehicleData*> _vehicles;
    KelCommon::Core::ObservableData<float> _gas{0.0f};
    KelCommon::Core::ObservableData<float> _gasProgress{0.0f};
    KelCommon::Core::ObservableData<float> _gear{0.0f};
    KelCommon::Core::ObservableData<float> _gearProgress{0.0f};
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace Core::Garage
