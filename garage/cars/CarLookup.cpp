#include "garage/cars/CarLookup.h"

#include "core/interfaces/IGarage.h"
#include "core/interfaces/ILevelLoader.h"
#include "core/registry/ObservableService.h"
#include "economy/data/VehicleData.h"

namespace Garage::Cars {

using ::Core::Garage::VehicleData;
using KelCommon::Core::ObservableService;

namespace {

const VehicleData* Named(const std::vector<const VehicleData*>& cars, const std::string& name) {
    for (const VehicleData* car : cars)
        if (car && car->name == name) return car;
    return nullptr;
}

}  // namespace

const VehicleData* FindCar(const std::string& name) {
    if (name.empty()) return nullptr;
    if (const auto* garage = ObservableService<::Core::Garage::IGarage>::Instance())
        if (const VehicleData* car = Named(garage->ListVehicle(), name)) return car;
    // A goal car is sold in a later garage, or in none (the last level's): the loader has it either way.
    if (auto* loader = ObservableService<::Core::LevelLoader::ILevelLoader>::Instance())
        return loader->CarNamed(name);
    return nullptr;
}

}  // namespace Garage::Cars
