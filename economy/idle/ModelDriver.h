#pragma once

#include "economy/data/LevelTables.h"
#include "economy/idle/StaffModel.h"

namespace Core::LevelLoader {
struct LevelEntry;
}

namespace Core::IdleGame {

class ModelIdleGame;

// The taxi drivers: saved under "DriverLevel" and "DriverCount".
class ModelDriver final : public StaffModel<LevelLoader::DriverLevel> {
public:
    explicit ModelDriver(ModelIdleGame& context);
    void Init(const LevelLoader::LevelEntry& level);

private:
    void UpdateCashierOrigin() override;
    ModelIdleGame& _context;
};

}  // namespace Core::IdleGame
