/*
 * Maps the JSON keys of the level list and car files to struct members, one table per struct. The
 * quoted key is the file format and the member pointer says where the value goes, so a member can
 * be renamed freely, while changing a key stops existing data files from matching.
 */
#include "game/levels/LevelFiles.h"

#include "engine/prefab/FieldTable.h"

namespace Core::LevelLoader {

// Cars appear here only as a list of names; their contents are described by VehicleFile's table.
void LevelEntryFile::DescribeFields(engine::FieldTable<LevelEntryFile>& table) {
    table.Field("city", &LevelEntryFile::city)
        .Field("garage", &LevelEntryFile::garage)
        .Field("vehicleData", &LevelEntryFile::vehicleData)
        .Field("cashierLevels", &LevelEntryFile::cashierLevels)
        .Field("dispatcherLevels", &LevelEntryFile::dispatcherLevels)
        .Field("driverLevels", &LevelEntryFile::driverLevels)
        .Field("mechanicLevels", &LevelEntryFile::mechanicLevels)
        .Field("parkingLevels", &LevelEntryFile::parkingLevels)
        .Field("ratingTarget", &LevelEntryFile::ratingTarget)
        .Field("rideTarget", &LevelEntryFile::rideTarget)
        .Field("repairCost", &LevelEntryFile::repairCost);
}

// The root object has a single key, whose elements are LevelEntryFile values with the table above.
void LevelDataFile::DescribeFields(engine::FieldTable<LevelDataFile>& table) {
    table.Field("levels", &LevelDataFile::levels);
}

void VehicleFile::DescribeFields(engine::FieldTable<VehicleFile>& table) {
    table.Field("title", &VehicleFile::title)
        .Field("cityTemplate", &VehicleFile::cityTemplate)
        .Field("garageTemplate", &VehicleFile::garageTemplate)
        .Field("cost", &VehicleFile::cost)
        .Field("gearLevels", &VehicleFile::gearLevels)
        .Field("gasLevels", &VehicleFile::gasLevels)
        .Field("purchaseRating", &VehicleFile::purchaseRating);
}

}  // namespace Core::LevelLoader
