/*
 * Turns an accepted "open" signal into a Show call on the idle panel, looked up at that moment;
 * other signals end before the lookup.
 */
#include "garage/ui/ZOpenIdlePanel.h"

#include "core/interfaces/IGarageUI.h"
#include "core/registry/ObservableService.h"
#include "engine/scene/SceneObject.h"

namespace Garage::UI {

void ZOpenIdlePanel::Signal(const std::string& signal) {
    if (!kOpenIdlePanelCommands.Accept(signal, GetObject().Path())) return;
    if (signal != "open") return;
    KelCommon::Core::ObservableService<IIdleGameUI>::Try([](IIdleGameUI& panel) { panel.Show(); });
}

}  // namespace Garage::UI
