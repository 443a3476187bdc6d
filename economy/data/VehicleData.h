#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/observable/ObservableData.h"
#include "economy/data/VehicleState.h"
#include "engine/prefab/PrefabRef.h"

namespace engine {
template <typename T>
class FieldTable;
}

namespace Core::Garage {

// One step of a car's tank or durability: the full amount at this step, and the price and rating
// of the upgrade that leaves it (a negative price marks the last step).
struct UpgradeStepInfo {
    int32_t upgradeCost = 0;
    float value = 0.0f;
    int32_t upgradeRating = 1;
};

struct GasLevelInfo : UpgradeStepInfo {
    static void DescribeFields(engine::FieldTable<GasLevelInfo>& table);
};

struct GearLevelInfo : UpgradeStepInfo {
    static void DescribeFields(engine::FieldTable<GearLevelInfo>& table);
};

// One car as authored (a data asset whose name is its identity and its save key), with its
// purchase and upgrade state. The state is shared by every level that lists the car. The
// operations pay through the balance and raise the rating through the registry.
struct VehicleData {
    std::string name;  // the asset's name: the preference key of State
    std::string title = "untitled";
    engine::PrefabRef cityTemplate;
    engine::PrefabRef garageTemplate;
    int32_t cost = 0;  // 0 or less is free; a negative price can never be paid
    std::vector<GearLevelInfo> gearLevels;
    std::vector<GasLevelInfo> gasLevels;
    int32_t purchaseRating = 1;
    KelCommon::Core::ObservableData<VehicleState> State{VehicleState{}};

    // Loads the stored state under `name` and saves every later change there. Once per asset.
    void ConnectState() const;

    // Pays the price, raises the rating and stores the car as bought; false when the balance
    // refuses. It does not look at whether the car is bought already.
    bool Purchase() const;
    // Pay for the next tank or durability step; with too few coins the toast "⾦币不⾜" shows.
    // False when nothing changed.
    bool GasUpgrade() const;
    bool GearUpgrade() const;
    // The same steps after a rewarded advert: no payment.
    bool FreeGasUpgrade() const;
    bool FreeGearUpgrade() const;

    // The current and next records of the tables, or nullptr past their ends.
    const GasLevelInfo* GasLevel() const;
    const GearLevelInfo* GearLevel() const;
    const GasLevelInfo* GasNextLevel() const;
    const GearLevelInfo* GearNextLevel() const;
};

}  // namespace Core::Garage
