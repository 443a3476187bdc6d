/*
 * Runs the hires and upgrades shared by the kinds of worker. A paid request checks the current
 * record, takes the money, applies the change and then asks for an interstitial; a rewarded one
 * checks the record, asks for an advert and applies the change in its callback. Both paths meet in
 * ApplyHire and ApplyUpgrade, which keep the rating, the cashier's origin and the saved value in
 * one order.
 */
#include "economy/idle/StaffModel.h"

#include <string>

#include "core/interfaces/IAdSystem.h"
#include "core/interfaces/IBalance.h"
#include "core/interfaces/IRating.h"
#include "core/registry/ObservableService.h"
#include "economy/data/LevelTables.h"
#include "engine/log/Log.h"

namespace Core::IdleGame {

using KelCommon::Core::ObservableService;

namespace {

// With no balance service the payment fails, so a purchase is refused instead of being given free.
bool Pay(int32_t amount) {
    auto* balance = ObservableService<KelCommon::Utils::Balance::IBalance>::Instance();
    return balance && balance->TryPay(amount);
}

void RaiseRating(int32_t delta) {
    if (auto* rating = ObservableService<Rating::IRating>::Instance()) rating->Update(delta);
}

void ShowThirdInterstitial() {
    ObservableService<AdSystem::IAdSystem>::Try(
        [](AdSystem::IAdSystem& ads) { ads.ShowThirdInterstitial(); });
}

}  // namespace

template <typename Record>
StaffModel<Record>::StaffModel(const std::string& levelKey, const std::string& countKey,
                               StaffMessages messages)
    : _messages(messages) {
    _levelIndex.ConnectPref(levelKey, 0);
    _count.ConnectPref(countKey, 0);
    _properties.Add("Level", _levelIndex);
    _properties.Add("Count", _count);
}

// The pointer goes into `_levels`, so the next SetLevels invalidates it; fetch it afresh instead
// of storing it.
template <typename Record>
const Record* StaffModel<Record>::LevelInfo() const {
    const int32_t level = _levelIndex.Value();
    if (level < 0 || static_cast<std::size_t>(level) >= _levels.size()) return nullptr;
    return &_levels[static_cast<std::size_t>(level)];
}

// Four workers at a base income of 0.5 make 2 coins per second; with no record at the current
// level the rate is 0.
template <typename Record>
float StaffModel<Record>::Income() const {
    const Record* info = LevelInfo();
    return info ? info->baseIncome * static_cast<float>(_count.Value()) : 0.0f;
}

// A negative cost marks a level that cannot be left, while a cost of 0 passes. With four records
// MaxLevel is 3, so level 2 can rise and level 3 cannot.
template <typename Record>
const Record* StaffModel<Record>::UpgradableRecord() const {
    const Record* info = LevelInfo();
    return info && info->upgradeCost >= 0 && _levelIndex.Value() < MaxLevel() ? info : nullptr;
}

template <typename Record>
bool StaffModel<Record>::Hire() {
    const Record* info = LevelInfo();
    if (!info || _count.Value() >= info->countLimit) {
        engine::Log::Error(_messages.countLimit);
        return false;
    }
    if (!Pay(info->hireCost)) return false;
    ApplyHire();
    ShowThirdInterstitial();
    return true;
}

template <typename Record>
bool StaffModel<Record>::Upgrade() {
    const Record* record = UpgradableRecord();
    if (!record) {
        engine::Log::Error(_messages.costsNull);
        return false;
    }
    if (!Pay(record->upgradeCost)) return false;
    ApplyUpgrade();
    ShowThirdInterstitial();
    return true;
}

template <typename Record>
bool StaffModel<Record>::RwHire() {
    const Record* info = LevelInfo();
    if (!info || _count.Value() >= info->countLimit) {
        engine::Log::Error(_messages.rewardedCountLimit);
        return false;
    }
    // The limit is not tested again when the reward arrives.
    auto self = engine::WeakRef<StaffModel>::To(this);
    // The reward may arrive after the model is gone, so the callback holds a weak reference and
    // then does nothing.
    return ObservableService<AdSystem::IAdSystem>::Try([self](AdSystem::IAdSystem& ads) {
        ads.ShowRewarded([self] {
            if (StaffModel* model = self.Get()) model->ApplyHire();
        });
    });
}

template <typename Record>
bool StaffModel<Record>::RwUpgrade() {
    if (!UpgradableRecord()) {
        engine::Log::Error(_messages.costsNull);
        return false;
    }
    auto self = engine::WeakRef<StaffModel>::To(this);
    return ObservableService<AdSystem::IAdSystem>::Try([self](AdSystem::IAdSystem& ads) {
        ads.ShowRewarded([self] {
            if (StaffModel* model = self.Get()) model->ApplyUpgrade();
        });
    });
}

// Rating, origin, then the count: a rating that completes the level resets the staff inside the
// rating call, and the increment still follows, so the next level starts with this worker.
template <typename Record>
void StaffModel<Record>::ApplyHire() {
    if (const Record* info = LevelInfo()) RaiseRating(info->hireRating);
    UpdateCashierOrigin();
    // The count is read after the rating call: if 7 workers were reset to 0 inside it, this stores
    // 1, not 8.
    _count.SetValue(_count.Value() + 1);
}

// The rating comes from the record being left.
template <typename Record>
void StaffModel<Record>::ApplyUpgrade() {
    if (const Record* info = LevelInfo()) RaiseRating(info->upgradeRating);
    UpdateCashierOrigin();
    _levelIndex.SetValue(_levelIndex.Value() + 1);
}

// The member bodies live in this .cpp, so a new record type needs its own line here or it fails to
// link.
template class StaffModel<LevelLoader::DriverLevel>;
template class StaffModel<LevelLoader::DispatcherLevel>;
template class StaffModel<LevelLoader::MechanicLevel>;

}  // namespace Core::IdleGame
