#include "garage/cars/CarLookup.h"

#include "core/interfaces/IGarage.h"
#include "core/interfaces/ILevelLoader.h"
#include "core/registry/ObservableService.h"
#include "economy/data/LevelEntry.h"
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

// The level loader answers the last level for any index past it, so the scan ends where an index
// gives the entry the one before gave. The bound only guards against a loader that never repeats.
const VehicleData* NamedInAnyLevel(const ::Core::LevelLoader::ILevelLoader& loader, const std::string& name) {
    constexpr int32_t kMostLevels = 1024;
    const ::Core::LevelLoader::LevelEntry* previous = nullptr;
    for (int32_t level = 0; level < kMostLevels; ++level) {
        const ::Core::LevelLoader::LevelEntry& entry = loader.CurLevel(level);
        if (&entry == previous) break;
        if (const VehicleData* car = Named(entry.vehicleData, name)) return car;
        previous = &entry;
    }
    return nullptr;
}

}  // namespace

const VehicleData* FindCar(const std::string& name) {
    if (name.empty()) return nullptr;
    if (const auto* garage = ObservableService<::Core::Garage::IGarage>::Instance())
        if (const VehicleData* car = Named(garage->ListVehicle(), name)) return car;
    if (const auto* loader = ObservableService<::Core::LevelLoader::ILevelLoader>::Instance())
        return NamedInAnyLevel(*loader, name);
    return nullptr;
}

}  // namespace Garage::Cars
