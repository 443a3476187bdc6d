#pragma once

#include <string>

#include "core/interfaces/IPopup.h"
#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/ISignalHandler.h"
#include "core/signals/CommandSet.h"
#include "engine/scene/Component.h"
#include "presentation/popup/PopupData.h"

namespace Core::UI {

// The commands its buttons send.
inline constexpr KelCommon::Core::CommandSet kPopupCommands{"ModelPopup", "accept", "decline"};

// The modal yes/no dialog. Its view binds to the observables below; its two buttons send
// "accept" and "decline" to it, and it passes the answer on to the context that opened it.
class ModelPopup final : public engine::Component,
                         public IPopup,
                         public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    ModelPopup();

    engine::WeakRef<KelCommon::Core::IModel> context;

    KelCommon::Core::ObservableData<bool> Visible{false};
    KelCommon::Core::ObservableData<std::string> LabelTitle{std::string()};
    KelCommon::Core::ObservableData<std::string> LabelMessage{std::string()};
    KelCommon::Core::ObservableData<std::string> LabelYes{std::string()};
    KelCommon::Core::ObservableData<std::string> LabelNo{std::string()};
    KelCommon::Core::ObservableData<bool> LabelNoVisible{true};

    void ShowPopup(const PopupData& data) override;
    void HidePopup() override;
    void Signal(const std::string& key) override;
    const KelCommon::Core::CommandSet* Commands() const override { return &kPopupCommands; }
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

protected:
    void OnAlive() override;

private:
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace Core::UI
