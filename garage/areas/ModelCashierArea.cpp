/*
 * Joins the cashier's model to the observables that its desk publishes. The first frame finds the
 * model and subscribes to the deposit and withdraw zones; after that every frame copies cash,
 * price and visibility from the model into the observables. Zone reports and string signals act on
 * the model, and their effect comes back mostly through the next frame's refresh. Each path
 * resolves the weak reference first and does nothing to the model when it is gone.
 */
#include "garage/areas/ModelCashierArea.h"

#include "core/interfaces/IIdleGame.h"
#include "core/registry/ObservableService.h"
#include "economy/idle/ModelCashier.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "garage/areas/AreaTexts.h"
#include "garage/areas/AreaZone.h"

namespace Garage::CashierArea {

using ::Core::IdleGame::IIdleGame;
using ::Core::IdleGame::ModelCashier;
using KelCommon::Core::ObservableService;

ModelCashierArea::ModelCashierArea() {
    _properties.Add("TriggerZone", TriggerZone);
    _properties.Add("Visible", Visible);
    _properties.Add("BtnUpgradeVisible", BtnUpgradeVisible);
    _properties.Add("BtnCollectVisible", BtnCollectVisible);
    _properties.Add("LevelLabel", LevelLabel);
    _properties.Add("UpgradeLabel", UpgradeLabel);
    _properties.Add("CollectLabel", CollectLabel);
    _properties.Add("MoneyBalance", MoneyBalance);
    _properties.Add("UpgradeCost", UpgradeCost);
    _properties.Add("DepositTrigger", DepositTrigger);
    _properties.Add("WithdrawTrigger", WithdrawTrigger);
    _properties.Add("TriggerDepositVisible", TriggerDepositVisible);
    _properties.Add("WindowUpgradeVisible", WindowUpgradeVisible);
    _properties.Add("UpgradeCostSign", UpgradeCostSign);
}

void ModelCashierArea::OnFirstFrame() {
    IIdleGame* idle = ObservableService<IIdleGame>::Instance();
    if (!idle) {
        engine::Log::Error(GetObject().Path() + ": no " + KelCommon::Core::TypeNames<IIdleGame>::Full() +
                           " is registered, so this station sells nothing");
        // Leaving here means that no zone listener is added and Visible keeps its initial false.
        // OnFrame still runs, but both refreshes return at once on the empty reference.
        return;
    }
    cashier = engine::WeakRef<ModelCashier>::To(&idle->Cashier());
    // The listeners hold a weak reference instead of this, so a zone report that comes after the
    // desk is destroyed is dropped.
    const auto self = engine::WeakRef<ModelCashierArea>::To(this);
    DepositTrigger.Listeners().Add([self](const TriggerGarageInfo& info) {
        if (ModelCashierArea* area = self.Get()) area->OnDepositZone(info);
    });
    WithdrawTrigger.Listeners().Add([self](const TriggerGarageInfo& info) {
        if (ModelCashierArea* area = self.Get()) area->OnWithdrawZone(info);
    });
    Visible.SetValue(true);
    // The labels are right from the first frame drawn, not only from the first step.
    Refresh();
    RefreshCollect();
}

// Cash piles up by itself and is collected from the pad, the office panel or this button: the
// labels and the collect button follow it every frame, wherever it changed.
void ModelCashierArea::OnFrame() {
    Refresh();
    RefreshCollect();
}

void ModelCashierArea::Refresh() {
    const ModelCashier* model = cashier.Get();
    if (!model) return;
    // An upgrade paid elsewhere (a rewarded advert that paid out later) closes the offer for it.
    if (model->Level().Value() != _shownLevel) {
        // _shownLevel starts at -1, so the first refresh only records the level. Later, a move
        // from 2 to 3 closes the window.
        if (_shownLevel >= 0) WindowUpgradeVisible.SetValue(false);
        _shownLevel = model->Level().Value();
    }
    const auto* record = model->LevelInfo();
    MoneyBalance.SetValue(Areas::MoneyBalanceText(model->PendingCash(), record ? record->capacity : 0));
    // A level past the table's end (a damaged save) shows no price and no zone.
    const bool priced = record && record->upgradeCost > 0;
    // The text needs only a record, while the zone and the sign also need a cost above 0. A record
    // with cost 0 therefore still gets a cost text but hides the other two.
    UpgradeCost.SetValue(record ? Areas::CostText(record->upgradeCost) : std::string());
    TriggerDepositVisible.SetValue(priced);
    UpgradeCostSign.SetValue(priced);
}

void ModelCashierArea::RefreshCollect() {
    const ModelCashier* model = cashier.Get();
    if (!model) return;
    // Read once, so the label and the button are decided from the same amount.
    const int32_t pending = model->PendingCash();
    CollectLabel.SetValue(Areas::CollectLabelText(pending));
    BtnCollectVisible.SetValue(pending > 0);
}

void ModelCashierArea::OnDepositZone(const TriggerGarageInfo& info) {
    ModelCashier* model = cashier.Get();
    bool open = false;
    if (model && Areas::IsPlayerEntry(info)) {
        const auto* record = model->LevelInfo();
        // The price is taken before Upgrade, because afterwards LevelInfo may describe the next
        // level. If this level costs 100 and the next 250, the coin flight must show 100.
        const int32_t paid = record ? record->upgradeCost : 0;
        if (model->Upgrade()) {
            Areas::FlyDeposit(Areas::EntrantTransform(info), info.transformTarget, paid);
            // The window is not touched here: once the level has moved, the next Refresh closes
            // it.
            return;
        }
        open = true;
    }
    // Only a player whose purchase failed leaves this true. Leaving the zone, another body
    // stepping in or a missing model all close the window.
    WindowUpgradeVisible.SetValue(open);
}

void ModelCashierArea::OnWithdrawZone(const TriggerGarageInfo& info) {
    ModelCashier* model = cashier.Get();
    if (!model || !Areas::IsPlayerEntry(info)) return;
    // The amount has to be read before Collect takes the pile; with 40 waiting, the flight carries
    // 40. It runs from the station to the player, the reverse of a deposit.
    const int32_t pending = model->PendingCash();
    model->Collect();
    if (pending > 0) Areas::FlyWithdraw(info.transformTarget, Areas::EntrantTransform(info), pending);
}

void ModelCashierArea::Signal(const std::string& signal) {
    ModelCashier* model = cashier.Get();
    if (!model) return;
    if (signal == "collect") {
        model->Collect();
        // Collecting updates the button at once, while the two upgrade signals leave the labels to
        // the next frame. Their results are ignored, so a failed purchase from a button opens no
        // window.
        RefreshCollect();
    } else if (signal == "upgrade") {
        model->Upgrade();
    } else if (signal == "rewarded_upgrade") {
        model->RwUpgrade();
    }
}

}  // namespace Garage::CashierArea
