#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/data/LevelTables.h"
#include "economy/data/VehicleData.h"

namespace engine {
template <typename T>
class FieldTable;
}

// The level list and the cars as they are written in the data folder: templates and cars by name.
// Loading turns names into lazily loaded templates and shared car assets (see LevelLibrary).
namespace Core::LevelLoader {

// One entry of levels.json.
struct LevelEntryFile {
    std::string city;
    std::string garage;
    std::vector<std::string> vehicleData;  // car asset names: vehicles/<name>.json
    std::vector<CashierLevel> cashierLevels;
    std::vector<DispatcherLevel> dispatcherLevels;
    std::vector<DriverLevel> driverLevels;
    std::vector<MechanicLevel> mechanicLevels;
    std::vector<ParkingLevel> parkingLevels;
    float ratingTarget = 100.0f;
    int32_t rideTarget = 100;
    int32_t repairCost = 10;

    static void DescribeFields(engine::FieldTable<LevelEntryFile>& table);
};

// levels.json.
struct LevelDataFile {
    std::vector<LevelEntryFile> levels;

    static void DescribeFields(engine::FieldTable<LevelDataFile>& table);
};

// vehicles/<name>.json; the file's stem is the car's name and save key.
struct VehicleFile {
    std::string title = "untitled";
    std::string cityTemplate;
    std::string garageTemplate;
    int32_t cost = 0;
    std::vector<Garage::GearLevelInfo> gearLevels;
    std::vector<Garage::GasLevelInfo> gasLevels;
    int32_t purchaseRating = 1;

    static void DescribeFields(engine::FieldTable<VehicleFile>& table);
};

}  // namespace Core::LevelLoader
