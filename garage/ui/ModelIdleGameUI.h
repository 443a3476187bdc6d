#pragma once

#include <memory>
#include <string>

#include "core/interfaces/IGarageUI.h"
#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/ISignalHandler.h"
#include "core/signals/CommandSet.h"
#include "core/tasks/EZ.h"
#include "engine/scene/Component.h"

namespace Garage::UI {

// The commands its buttons send.
inline constexpr KelCommon::Core::CommandSet kIdlePanelCommands{"ModelIdleGameUI", "close",   "driver",
                                                                "dispatcher",      "cashier", "collect"};

// A compact panel for the idle business: the next driver, dispatcher and cashier offers with
// their prices, and the cashier's pile to collect. While open it reads the staff economy anew
// every two seconds of real time, so the pile it shows keeps growing.
class ModelIdleGameUI final : public engine::Component,
                              public IIdleGameUI,
                              public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    ModelIdleGameUI();

    static constexpr float kRefreshSeconds = 2.0f;

    KelCommon::Core::ObservableData<bool> Visible{false};
    KelCommon::Core::ObservableData<std::string> LabelContent{std::string()};
    KelCommon::Core::ObservableData<bool> CollectVisible{false};
    KelCommon::Core::ObservableData<std::string> UpgradeDispatcher{std::string()};
    KelCommon::Core::ObservableData<bool> UpgradeDispatcherVisible{false};
    KelCommon::Core::ObservableData<std::string> UpgradeDriver{std::string()};
    KelCommon::Core::ObservableData<bool> UpgradeDriverVisible{false};
    KelCommon::Core::ObservableData<std::string> UpgradeCashier{std::string()};
    KelCommon::Core::ObservableData<bool> UpgradeCashierVisible{false};

    // The refresh loop; empty while the panel is closed.
    std::shared_ptr<KelCommon::Core::EZ::EZQueue> _ez;

    void Show() override;
    void Hide() override;
    // The panel's buttons: "close", "driver", "dispatcher", "cashier", "collect".
    void Signal(const std::string& signal) override;
    const KelCommon::Core::CommandSet* Commands() const override { return &kIdlePanelCommands; }
    // Reads the offers and the pile from the staff economy into the observables.
    void Refresh();
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

protected:
    void OnAlive() override;

private:
    void StopRefreshing();

    KelCommon::Core::PropertyTable _properties;
};

}  // namespace Garage::UI
