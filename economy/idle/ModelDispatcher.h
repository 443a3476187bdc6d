/*
 * Ties the dispatchers' record type to the shared staff logic: Init supplies the level's table,
 * and the override lets the base class reach the cashier through the owning model.
 */
#pragma once

#include "economy/data/LevelTables.h"
#include "economy/idle/StaffModel.h"

namespace Core::LevelLoader {
struct LevelEntry;
}

namespace Core::IdleGame {

class ModelIdleGame;

// The dispatchers: saved under "DispatcherLevel" and "DispatcherCount".
class ModelDispatcher final : public StaffModel<LevelLoader::DispatcherLevel> {
public:
    explicit ModelDispatcher(ModelIdleGame& context);
    void Init(const LevelLoader::LevelEntry& level);

private:
    void UpdateCashierOrigin() override;
    ModelIdleGame& _context;
};

}  // namespace Core::IdleGame
