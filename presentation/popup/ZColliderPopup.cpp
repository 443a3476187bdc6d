/*
 * Passes this component's popup data to the registered IPopup service without checking which
 * collider entered.
 */
#include "presentation/popup/ZColliderPopup.h"

#include "core/registry/ObservableService.h"

namespace Core::UI {

void ZColliderPopup::OnTriggerEnter(engine::Collider&) {
    KelCommon::Core::ObservableService<IPopup>::Try([this](IPopup& service) { service.ShowPopup(popup); });
}

}  // namespace Core::UI
