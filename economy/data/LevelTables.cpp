/*
 * Ties the field names of the level tables to the members that hold their values. Each record type
 * fills its own FieldTable through DescribeFields. The three worker types share one template,
 * while cashier and parking records list their fields directly.
 */
#include "economy/data/LevelTables.h"

#include "engine/prefab/FieldTable.h"

namespace Core::LevelLoader {

namespace {

// A template rather than a function on StaffLevel, because MechanicLevel has the same member names
// without deriving from it. Binding by name also means its different member order does not matter.
template <typename Record>
void DescribeStaffFields(engine::FieldTable<Record>& table) {
    table.Field("upgradeCost", &Record::upgradeCost)
        .Field("hireCost", &Record::hireCost)
        .Field("countLimit", &Record::countLimit)
        .Field("multiplier", &Record::multiplier)
        .Field("hireRating", &Record::hireRating)
        .Field("upgradeRating", &Record::upgradeRating)
        .Field("baseIncome", &Record::baseIncome);
}

}  // namespace

void CashierLevel::DescribeFields(engine::FieldTable<CashierLevel>& table) {
    table.Field("upgradeCost", &CashierLevel::upgradeCost)
        .Field("capacity", &CashierLevel::capacity)
        .Field("upgradeRating", &CashierLevel::upgradeRating);
}

void DriverLevel::DescribeFields(engine::FieldTable<DriverLevel>& table) {
    DescribeStaffFields(table);
}

void DispatcherLevel::DescribeFields(engine::FieldTable<DispatcherLevel>& table) {
    DescribeStaffFields(table);
}

void MechanicLevel::DescribeFields(engine::FieldTable<MechanicLevel>& table) {
    DescribeStaffFields(table);
}

void ParkingLevel::DescribeFields(engine::FieldTable<ParkingLevel>& table) {
    table.Field("upgradeCost", &ParkingLevel::upgradeCost)
        .Field("upgradeRating", &ParkingLevel::upgradeRating);
}

}  // namespace Core::LevelLoader
