#include "garage/ui/ModelIdleGameUI.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/interfaces/IIdleGame.h"
#include "core/registry/ObservableService.h"
#include "economy/idle/ModelCashier.h"
#include "economy/idle/ModelDispatcher.h"
#include "economy/idle/ModelDriver.h"
#include "engine/scene/SceneObject.h"

namespace Garage::UI {

using Core::IdleGame::IIdleGame;
using KelCommon::Core::EZ;
using KelCommon::Core::ObservableData;
using KelCommon::Core::ObservableService;

namespace {

// The price of leaving the current record, or nothing when there is no record at this level.
template <typename Model>
std::optional<int32_t> UpgradeCost(const Model& model) {
    const auto* record = model.LevelInfo();
    if (!record) return std::nullopt;
    return record->upgradeCost;
}

// The price of one more worker, or nothing while the level's workers are all hired.
template <typename Model>
std::optional<int32_t> HireCost(const Model& model) {
    const auto* record = model.LevelInfo();
    if (!record || model.Count().Value() >= record->countLimit) return std::nullopt;
    return record->hireCost;
}

// A negative price (or no record) hides the offer and leaves its text as it was.
void ShowOffer(std::optional<int32_t> cost, std::string_view offer, ObservableData<bool> visible,
               ObservableData<std::string> text) {
    const bool available = cost && *cost >= 0;
    visible.SetValue(available);
    if (!available) return;
    const std::string what(offer);
    text.SetValue(*cost == 0 ? what + " for free" : what + " for " + std::to_string(*cost) + " coins");
}

}  // namespace

ModelIdleGameUI::ModelIdleGameUI() {
    _properties.Add("Visible", Visible);
    _properties.Add("LabelContent", LabelContent);
    _properties.Add("CollectVisible", CollectVisible);
    _properties.Add("UpgradeDispatcher", UpgradeDispatcher);
    _properties.Add("UpgradeDispatcherVisible", UpgradeDispatcherVisible);
    _properties.Add("UpgradeDriver", UpgradeDriver);
    _properties.Add("UpgradeDriverVisible", UpgradeDriverVisible);
    _properties.Add("UpgradeCashier", UpgradeCashier);
    _properties.Add("UpgradeCashierVisible", UpgradeCashierVisible);
}

void ModelIdleGameUI::OnAlive() {
    ObservableService<IIdleGameUI>::Register(this);
}

void ModelIdleGameUI::Show() {
    Visible.SetValue(true);
    // Opening an open panel restarts its loop rather than running a second one beside it.
    StopRefreshing();
    _ez = EZ::Spawn(GetObject())->Loop()->Call([self = engine::WeakRef<ModelIdleGameUI>::To(this)] {
        if (ModelIdleGameUI* panel = self.Get()) panel->Refresh();
    });
    _ez->Delay(kRefreshSeconds);
}

void ModelIdleGameUI::Hide() {
    Visible.SetValue(false);
    StopRefreshing();
}

void ModelIdleGameUI::StopRefreshing() {
    if (!_ez) return;
    _ez->Kill();
    _ez.reset();
}

void ModelIdleGameUI::Signal(const std::string& signal) {
    if (!kIdlePanelCommands.Accept(signal, GetObject().Path())) return;
    if (signal == "close") {
        Hide();
        return;
    }
    const bool known =
        signal == "driver" || signal == "dispatcher" || signal == "cashier" || signal == "collect";
    if (!known) return;
    ObservableService<IIdleGame>::Try([&](IIdleGame& idle) {
        // A failed purchase has already said why (the balance or the staff model logs it).
        if (signal == "driver") {
            idle.Driver().Hire();
        } else if (signal == "dispatcher") {
            idle.Dispatcher().Hire();
        } else if (signal == "cashier") {
            idle.Cashier().Upgrade();
        } else {
            idle.Cashier().Collect();
        }
    });
    Refresh();
}

void ModelIdleGameUI::Refresh() {
    ObservableService<IIdleGame>::Try([this](IIdleGame& idle) {
        ShowOffer(UpgradeCost(idle.Cashier()), "Upgrade cashier", UpgradeCashierVisible, UpgradeCashier);
        // The staff buttons do what they say: hire one more worker at the hire price, while the
        // level has room for one (the desks sell the upgrades).
        ShowOffer(HireCost(idle.Dispatcher()), "Hire dispatcher", UpgradeDispatcherVisible,
                  UpgradeDispatcher);
        ShowOffer(HireCost(idle.Driver()), "Hire driver", UpgradeDriverVisible, UpgradeDriver);
        const int32_t pending = idle.Cashier().PendingCash();
        LabelContent.SetValue("Collect " + std::to_string(pending) + " coins");
        CollectVisible.SetValue(pending > 0);
    });
}

}  // namespace Garage::UI
