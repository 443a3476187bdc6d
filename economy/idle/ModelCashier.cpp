/*
 * Works out the uncollected cash on demand instead of counting it up over time. An origin, made of
 * LastTicks and LastCash, records when the pile was last settled and how much it held;
 * ComputePendingCash combines it with the current time, income rate and capacity. Because the
 * present rate and capacity are applied to the time since the origin, UpdateOrigin must run before
 * either changes. Collect pays the pile out and starts a new origin at 0.
 */
#include "economy/idle/ModelCashier.h"

#include "core/interfaces/IAdSystem.h"
#include "core/interfaces/IBalance.h"
#include "core/interfaces/IGarage.h"
#include "core/interfaces/IRating.h"
#include "core/registry/ObservableService.h"
#include "economy/data/LevelEntry.h"
#include "economy/garage/MechanicModel.h"
#include "economy/idle/ModelIdleGame.h"
#include "economy/idle/PendingCash.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace Core::IdleGame {

using KelCommon::Core::ObservableService;

namespace {

void RaiseRating(int32_t delta) {
    if (auto* rating = ObservableService<Rating::IRating>::Instance()) rating->Update(delta);
}

}  // namespace

ModelCashier::ModelCashier(ModelIdleGame& context, const engine::Clock& clock)
    : _context(context), _clock(clock) {
    _levelIndex.ConnectPref("CashierLevel", 0);
    // Falling back to the current time starts a first pile at nothing; a fallback of 0 would count
    // the time since tick 0 as earning.
    _lastTicks.ConnectPref("LastTicks", _clock.LocalTicks());
    _lastCash.ConnectPref("LastCash", 0);
    // An origin in the future (the device clock was set back since the save, perhaps by years)
    // would hold the pile still until the clock caught up again: the banked cash stays and the
    // pile grows from now on.
    if (_lastTicks.Value() > _clock.LocalTicks()) _lastTicks.SetValue(_clock.LocalTicks());
    _properties.Add("Level", _levelIndex);
    _properties.Add("LastTicks", _lastTicks);
    _properties.Add("LastCash", _lastCash);
}

void ModelCashier::Init(const LevelLoader::LevelEntry& level) {
    _levels = level.cashierLevels;
}

const LevelLoader::CashierLevel* ModelCashier::LevelInfo() const {
    const int32_t level = _levelIndex.Value();
    if (level < 0 || static_cast<std::size_t>(level) >= _levels.size()) return nullptr;
    return &_levels[static_cast<std::size_t>(level)];
}

float ModelCashier::IncomeRate() const {
    float rate = _context.Driver().Income() + _context.Dispatcher().Income();
    if (auto* garage = ObservableService<Garage::IGarage>::Instance()) rate += garage->Mechanic().Income();
    return rate;
}

int32_t ModelCashier::PendingCash() const {
    const LevelLoader::CashierLevel* info = LevelInfo();
    return ComputePendingCash(_clock.LocalTicks(), _lastTicks.Value(), _lastCash.Value(), IncomeRate(),
                              info ? info->capacity : 0);
}

void ModelCashier::Collect() {
    if (auto* balance = ObservableService<KelCommon::Utils::Balance::IBalance>::Instance())
        balance->Receive(PendingCash());
    // Reset only after the payment, because PendingCash reads both values.
    _lastTicks.SetValue(_clock.LocalTicks());
    _lastCash.SetValue(0);
}

void ModelCashier::UpdateOrigin() {
    // The cash is banked first: moving LastTicks first would leave no elapsed time for PendingCash
    // to count, and the earnings since the old origin would be lost.
    _lastCash.SetValue(PendingCash());
    _lastTicks.SetValue(_clock.LocalTicks());
}

void ModelCashier::SettleOriginBy(int64_t latestTicks) {
    // An origin at 900 with a limit of 500 is banked and moved back to 500; one at 400 is left
    // alone.
    if (_lastTicks.Value() <= latestTicks) return;
    _lastCash.SetValue(PendingCash());
    _lastTicks.SetValue(latestTicks);
}

const LevelLoader::CashierLevel* ModelCashier::UpgradableRecord() const {
    const LevelLoader::CashierLevel* info = LevelInfo();
    // CashierLevel prices default to 0, so the cost test alone would not stop at a last record
    // without a negative price; the level test does.
    return info && info->upgradeCost >= 0 && _levelIndex.Value() < MaxLevel() ? info : nullptr;
}

bool ModelCashier::Upgrade() {
    const LevelLoader::CashierLevel* record = UpgradableRecord();
    if (!record) {
        engine::Log::Error("Cashier costs are null");
        return false;
    }
    auto* balance = ObservableService<KelCommon::Utils::Balance::IBalance>::Instance();
    if (!balance || !balance->TryPay(record->upgradeCost)) return false;
    // The old capacity must apply to cash earned so far, so the pile is banked before the level
    // rises.
    UpdateOrigin();
    _levelIndex.SetValue(_levelIndex.Value() + 1);
    // The paid upgrade earns the rating of the level just reached.
    if (const LevelLoader::CashierLevel* reached = LevelInfo()) RaiseRating(reached->upgradeRating);
    ObservableService<AdSystem::IAdSystem>::Try(
        [](AdSystem::IAdSystem& ads) { ads.ShowThirdInterstitial(); });
    return true;
}

bool ModelCashier::RwUpgrade() {
    if (!UpgradableRecord()) {
        engine::Log::Error("Cashier costs are null");
        return false;
    }
    // The reward may arrive after this model is gone, so the callback holds a weak reference and
    // gives up when it is empty.
    auto self = engine::WeakRef<ModelCashier>::To(this);
    // The level rises only inside the reward callback, so a true result does not by itself mean
    // the upgrade has happened.
    return ObservableService<AdSystem::IAdSystem>::Try([self](AdSystem::IAdSystem& ads) {
        ads.ShowRewarded([self] {
            ModelCashier* cashier = self.Get();
            if (!cashier) return;
            // The rewarded upgrade earns the rating of the level being left, before the increment.
            if (const LevelLoader::CashierLevel* left = cashier->LevelInfo())
                RaiseRating(left->upgradeRating);
            cashier->UpdateOrigin();
            cashier->_levelIndex.SetValue(cashier->_levelIndex.Value() + 1);
        });
    });
}

}  // namespace Core::IdleGame
