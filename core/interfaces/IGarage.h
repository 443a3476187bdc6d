#pragma once

#include <vector>

#include "core/observable/ObservableData.h"
#include "core/registry/IModel.h"
#include "core/text/TypeNames.h"

namespace Core::LevelLoader {
struct LevelEntry;
}

namespace Core::Garage {

class ModelParking;
class MechanicModel;
struct VehicleData;

// The garage model: parking, mechanics, the level's cars, and fuel and durability of the selected
// car. Vehicle data are assets that live for the whole run, so plain pointers to them never dangle.
class IGarage : public virtual KelCommon::Core::IModel {
public:
    virtual void Init(const LevelLoader::LevelEntry& info) = 0;
    virtual ModelParking& Parking() = 0;
    virtual MechanicModel& Mechanic() = 0;
    // Coins per second the garage's own staff (the mechanics) earn into the cashier's pile. The
    // cashier reads it here, so the staff economy needs nothing of the garage's types.
    virtual float StaffIncome() const = 0;
    virtual std::vector<const VehicleData*> ListVehicle() const = 0;
    // nullptr when the selected index is outside the level's car list.
    virtual const VehicleData* CurrentVehicle() const = 0;
    virtual void RefillGas() = 0;
    virtual KelCommon::Core::ObservableData<float> GasProgress() const = 0;
    virtual KelCommon::Core::ObservableData<float> Gas() const = 0;
    virtual void RefillHealth() = 0;
    virtual KelCommon::Core::ObservableData<float> GearProgress() const = 0;
    virtual KelCommon::Core::ObservableData<float> Gear() const = 0;
    virtual void SelectCar(const VehicleData& data) = 0;
};
KEL_TYPE_NAME(IGarage, "Core.Garage.IGarage")

}  // namespace Core::Garage
