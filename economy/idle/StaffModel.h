#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "engine/base/Trackable.h"

namespace Core::IdleGame {

// The console lines with which one kind of worker refuses a hire or an upgrade.
struct StaffMessages {
    std::string_view countLimit;          // Hire at the limit
    std::string_view rewardedCountLimit;  // RwHire at the limit
    std::string_view costsNull;           // Upgrade or RwUpgrade refused
};

// One kind of earning worker (drivers, dispatchers, mechanics): a level that indexes the level's
// table of `Record`s and a head count, both saved. Hires and upgrades pay through the balance,
// raise the rating, bank the cashier's pile at the old rate first, and may show an interstitial;
// the rewarded variants do the same after an advert instead of paying.
template <typename Record>
class StaffModel : public engine::Trackable {
public:
    StaffModel(const std::string& levelKey, const std::string& countKey, StaffMessages messages);
    ~StaffModel() override = default;
    StaffModel(const StaffModel&) = delete;
    StaffModel& operator=(const StaffModel&) = delete;

    bool Hire();
    bool Upgrade();
    // True once the advert is requested; the worker comes with the reward, if it ever comes.
    bool RwHire();
    bool RwUpgrade();

    // The record at the current level, or nullptr past the table's end.
    const Record* LevelInfo() const;
    int32_t MaxLevel() const { return static_cast<int32_t>(_levels.size()) - 1; }
    // Coins per second that all workers of this kind earn together.
    float Income() const;

    KelCommon::Core::ObservableData<int32_t> Level() const { return _levelIndex; }
    KelCommon::Core::ObservableData<int32_t> Count() const { return _count; }
    const KelCommon::Core::PropertyTable& Properties() const { return _properties; }

protected:
    void SetLevels(std::vector<Record> levels) { _levels = std::move(levels); }
    // Banks the cashier's pile before the rate changes.
    virtual void UpdateCashierOrigin() = 0;

private:
    // The current record when it can be left by an upgrade, else nullptr.
    const Record* UpgradableRecord() const;
    void ApplyHire();
    void ApplyUpgrade();

    StaffMessages _messages;
    std::vector<Record> _levels;
    KelCommon::Core::ObservableData<int32_t> _levelIndex{0};
    KelCommon::Core::ObservableData<int32_t> _count{0};
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace Core::IdleGame
