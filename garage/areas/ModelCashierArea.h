#pragma once

#include <string>

#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/IModel.h"
#include "core/registry/ISignalHandler.h"
#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"
#include "garage/trigger/TriggerGarageInfo.h"

namespace Core::IdleGame {
class ModelCashier;
}

namespace Garage::CashierArea {

// The cashier's desk: shows the staff's pile over its capacity, every frame. Stepping into the
// withdraw zone collects the whole pile at once; stepping into the deposit zone buys the next
// cashier level, and when that fails the offer window for a rewarded upgrade opens until the
// player leaves the zone.
class ModelCashierArea final : public engine::Component,
                               public virtual KelCommon::Core::IModel,
                               public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    template <typename T>
    using Observable = KelCommon::Core::ObservableData<T>;
    using KelCommon::Core::IModel::Signal;

    ModelCashierArea();

    Observable<engine::WeakRef<engine::Collider>> TriggerZone{engine::WeakRef<engine::Collider>()};
    Observable<bool> Visible{false};
    Observable<bool> BtnUpgradeVisible{false};
    Observable<bool> BtnCollectVisible{false};
    Observable<std::string> LevelLabel{std::string()};
    Observable<std::string> UpgradeLabel{std::string()};
    Observable<std::string> CollectLabel{std::string()};
    Observable<std::string> MoneyBalance{std::string()};
    Observable<std::string> UpgradeCost{std::string()};
    Observable<TriggerGarageInfo> DepositTrigger{TriggerGarageInfo()};
    Observable<TriggerGarageInfo> WithdrawTrigger{TriggerGarageInfo()};
    Observable<bool> TriggerDepositVisible{false};
    Observable<bool> WindowUpgradeVisible{false};
    Observable<bool> UpgradeCostSign{false};

    // The idle game's cashier, taken from the registry on the first frame.
    engine::WeakRef<::Core::IdleGame::ModelCashier> cashier;

    void Signal(const std::string& signal) override;
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

    // The pile, the price and the deposit zone; runs every frame.
    void Refresh();
    // The collect button and its label: shown whenever there is cash to collect.
    void RefreshCollect();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void OnDepositZone(const TriggerGarageInfo& info);
    void OnWithdrawZone(const TriggerGarageInfo& info);

    KelCommon::Core::PropertyTable _properties;
    int32_t _shownLevel = -1;  // the cashier level the labels last showed
};

}  // namespace Garage::CashierArea
