#pragma once

#include <cstdint>
#include <vector>

#include "economy/data/LevelTables.h"
#include "engine/prefab/PrefabRef.h"

namespace Core::Garage {
struct VehicleData;
}

namespace Core::LevelLoader {

// One level of the level list: the two scenes it is played in, its cars, the tables the economy
// models are initialised from, and its targets.
struct LevelEntry {
    engine::PrefabRef city;
    engine::PrefabRef garage;
    // The cars of the level's stands, in order; the stored SelectedCar indexes this list. The data
    // assets are owned by whoever loaded the list and live as long as it.
    std::vector<const Garage::VehicleData*> vehicleData;
    std::vector<CashierLevel> cashierLevels;
    std::vector<DispatcherLevel> dispatcherLevels;
    std::vector<DriverLevel> driverLevels;
    std::vector<MechanicLevel> mechanicLevels;
    std::vector<ParkingLevel> parkingLevels;
    float ratingTarget = 100.0f;
    int32_t rideTarget = 100;  // 0 or less hides the ride counter
    int32_t repairCost = 10;   // price of a recharge and of declining the garage dialog
};

// The authored level list; index 0 is the tutorial.
struct LevelData {
    std::vector<LevelEntry> levels;
};

}  // namespace Core::LevelLoader
