/*
 * Holds the saved parking level and sells the step to the next; until Init supplies a table, there
 * is no record and Upgrade refuses.
 */
#include "economy/garage/ModelParking.h"

#include "core/interfaces/IBalance.h"
#include "core/interfaces/IRating.h"
#include "core/registry/ObservableService.h"
#include "economy/data/LevelEntry.h"
#include "engine/log/Log.h"

namespace Core::Garage {

using KelCommon::Core::ObservableService;

ModelParking::ModelParking() {
    _levelIndex.ConnectPref("ParkingLevel", 0);
    _properties.Add("Level", _levelIndex);
}

void ModelParking::Init(const LevelLoader::LevelEntry& level) {
    _levels = level.parkingLevels;
}

const LevelLoader::ParkingLevel* ModelParking::LevelInfo() const {
    const int32_t level = _levelIndex.Value();
    if (level < 0 || static_cast<std::size_t>(level) >= _levels.size()) return nullptr;
    return &_levels[static_cast<std::size_t>(level)];
}

bool ModelParking::Upgrade() {
    const LevelLoader::ParkingLevel* info = LevelInfo();
    // With 4 records MaxLevel is 3, so level 3 is refused even if its record has a price of 0 or
    // more.
    if (!info || info->upgradeCost < 0 || _levelIndex.Value() >= MaxLevel()) {
        engine::Log::Error("Parking costs are null");
        return false;
    }
    // info points into _levels, which Init replaces, so the rating is copied before the payment
    // runs other code.
    const int32_t rating = info->upgradeRating;
    auto* balance = ObservableService<KelCommon::Utils::Balance::IBalance>::Instance();
    if (!balance || !balance->TryPay(info->upgradeCost)) return false;
    if (auto* model = ObservableService<Rating::IRating>::Instance()) model->Update(rating);
    _levelIndex.SetValue(_levelIndex.Value() + 1);
    return true;
}

}  // namespace Core::Garage
