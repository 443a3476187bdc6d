#pragma once

#include <cstdint>

namespace engine {
template <typename T>
class FieldTable;
}

// The upgrade tables of one level, as authored in the level list. A record's position in its table
// is the level a station is at; a negative upgradeCost marks a record that cannot be left.
namespace Core::LevelLoader {

struct CashierLevel {
    int32_t upgradeCost = 0;  // the top record must set a negative cost itself
    int32_t capacity = 0;
    int32_t upgradeRating = 1;

    static void DescribeFields(engine::FieldTable<CashierLevel>& table);
};

// Drivers and dispatchers have the same record; each keeps its own type so tables cannot be mixed up.
struct StaffLevel {
    int32_t upgradeCost = -1;
    int32_t hireCost = -1;
    int32_t countLimit = -1;
    float multiplier = 1.0f;  // authored, read by nothing
    int32_t hireRating = 1;
    int32_t upgradeRating = 1;
    float baseIncome = 1.0f;  // coins per second per worker
};

struct DriverLevel : StaffLevel {
    static void DescribeFields(engine::FieldTable<DriverLevel>& table);
};

struct DispatcherLevel : StaffLevel {
    static void DescribeFields(engine::FieldTable<DispatcherLevel>& table);
};

// The mechanics' record declares its two ratings the other way round.
struct MechanicLevel {
    int32_t upgradeCost = -1;
    int32_t hireCost = -1;
    int32_t countLimit = -1;
    float multiplier = 1.0f;
    int32_t upgradeRating = 1;
    int32_t hireRating = 1;
    float baseIncome = 1.0f;

    static void DescribeFields(engine::FieldTable<MechanicLevel>& table);
};

struct ParkingLevel {
    int32_t upgradeCost = -1;
    int32_t upgradeRating = 1;

    static void DescribeFields(engine::FieldTable<ParkingLevel>& table);
};

}  // namespace Core::LevelLoader
