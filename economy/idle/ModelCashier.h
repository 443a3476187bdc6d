#pragma once

#include <cstdint>
#include <vector>

#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "economy/data/LevelTables.h"
#include "engine/base/Trackable.h"

namespace engine {
class Clock;
}

namespace Core::LevelLoader {
struct LevelEntry;
}

namespace Core::IdleGame {

class ModelIdleGame;

// The cashier: where the staff's earnings pile up, up to the capacity of its level, until the
// player collects them. The pile is not stored; its origin is ("LastTicks", the local wall clock in
// 100-ns ticks, and "LastCash", what was banked then), so it keeps growing while the game is closed.
class ModelCashier final : public engine::Trackable {
public:
    ModelCashier(ModelIdleGame& context, const engine::Clock& clock);
    ModelCashier(const ModelCashier&) = delete;
    ModelCashier& operator=(const ModelCashier&) = delete;

    void Init(const LevelLoader::LevelEntry& level);

    // Computed on every read from the origin, the staff's income and the capacity.
    int32_t PendingCash() const;
    // Moves the pile into the balance and restarts it from nothing.
    void Collect();
    // Banks the pile and restarts the clock; called before any change of a rate or the capacity.
    void UpdateOrigin();
    // A run whose clock went faster than the wall (headless, on the manual clock) leaves no
    // origin later than `latestTicks` (local ticks): the pile earned so far is banked and the
    // origin is set back to then, so the next launch still pays for the whole absence after it.
    void SettleOriginBy(int64_t latestTicks);
    bool Upgrade();
    bool RwUpgrade();

    // Coins per second of drivers, dispatchers and mechanics together.
    float IncomeRate() const;
    const LevelLoader::CashierLevel* LevelInfo() const;
    int32_t MaxLevel() const { return static_cast<int32_t>(_levels.size()) - 1; }

    KelCommon::Core::ObservableData<int32_t> Level() const { return _levelIndex; }
    KelCommon::Core::ObservableData<int64_t> LastTicks() const { return _lastTicks; }
    KelCommon::Core::ObservableData<int32_t> LastCash() const { return _lastCash; }
    const KelCommon::Core::PropertyTable& Properties() const { return _properties; }

private:
    // The current record when it can be left by an upgrade, else nullptr.
    const LevelLoader::CashierLevel* UpgradableRecord() const;

    ModelIdleGame& _context;
    const engine::Clock& _clock;
    std::vector<LevelLoader::CashierLevel> _levels;
    KelCommon::Core::ObservableData<int32_t> _levelIndex{0};
    KelCommon::Core::ObservableData<int64_t> _lastTicks{0};
    KelCommon::Core::ObservableData<int32_t> _lastCash{0};
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace Core::IdleGame
