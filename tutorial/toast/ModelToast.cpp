/*
 * Publishes the notice as two observables, which other code can find by name through the property
 * table.
 */
#include "tutorial/toast/ModelToast.h"

#include "core/registry/ObservableService.h"
#include "engine/scene/World.h"

namespace Toast {

ModelToast::ModelToast() {
    _properties.Add("Visible", Visible);
    _properties.Add("Message", Message);
}

void ModelToast::OnAlive() {
    KelCommon::Core::ObservableService<IToast>::Register(this);
}

void ModelToast::Show(const std::string& message, float duration) {
    // Zero or less selects the default, 3 seconds unless a prefab sets another.
    if (duration <= 0.0f) duration = defaultDuration;
    Message.SetValue(message);
    Visible.SetValue(true);
    GetWorld().Wait(
        duration, [this] { Visible.SetValue(false); }, this);
}

}  // namespace Toast
