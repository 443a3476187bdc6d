/*
 * Supplies the shared staff model with the mechanics' save keys, messages and level table, and
 * lets it settle the cashier's pile.
 */
#include "economy/garage/MechanicModel.h"

#include "core/interfaces/IIdleGame.h"
#include "core/registry/ObservableService.h"
#include "economy/data/LevelEntry.h"
#include "economy/idle/ModelCashier.h"

namespace Core::Garage {

MechanicModel::MechanicModel()
    : StaffModel(
          "MechanicLevel", "MechanicCount",
          {"Mechanic count limit reached", "Mechanic count limit reached", "Mechanic costs are null"}) {}

void MechanicModel::Init(const LevelLoader::LevelEntry& level) {
    SetLevels(level.mechanicLevels);
}

// The pile is worked out from the current income rate, so earnings must be banked before that rate
// changes.
void MechanicModel::UpdateCashierOrigin() {
    KelCommon::Core::ObservableService<IdleGame::IIdleGame>::Try(
        [](IdleGame::IIdleGame& idle) { idle.Cashier().UpdateOrigin(); });
}

}  // namespace Core::Garage
