#pragma once

#include <string>

#include "core/registry/IModel.h"
#include "core/registry/ISignalHandler.h"
#include "core/signals/CommandSet.h"
#include "engine/scene/Component.h"

namespace Garage::UI {

// The commands its buttons send.
inline constexpr KelCommon::Core::CommandSet kOpenIdlePanelCommands{"ZOpenIdlePanel", "open"};

// The host of a button that opens the garage's idle panel: put it on the button's own object and
// give the button the key "open". The panel is found through the registry, so the button may sit
// on another overlay (the heads-up display) than the panel.
class ZOpenIdlePanel final : public engine::Component,
                             public virtual KelCommon::Core::IModel,
                             public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    void Signal(const std::string& signal) override;
    const KelCommon::Core::CommandSet* Commands() const override { return &kOpenIdlePanelCommands; }
};

}  // namespace Garage::UI
