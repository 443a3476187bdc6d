#pragma once

#include "economy/data/LevelTables.h"
#include "economy/idle/StaffModel.h"

namespace Core::LevelLoader {
struct LevelEntry;
}

namespace Core::Garage {

// The mechanics: a third kind of earning worker, owned by the garage, whose income joins the
// cashier's pile. Saved under "MechanicLevel" and "MechanicCount".
class MechanicModel final : public IdleGame::StaffModel<LevelLoader::MechanicLevel> {
public:
    MechanicModel();
    void Init(const LevelLoader::LevelEntry& level);

private:
    // The cashier belongs to the idle game, reached through the registry.
    void UpdateCashierOrigin() override;
};

}  // namespace Core::Garage
