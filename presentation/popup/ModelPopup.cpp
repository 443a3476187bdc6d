/*
 * Runs a dialog that holds one question at a time and routes its answer. OnAlive registers it as
 * the IPopup service; ShowPopup then fills the observables from a PopupData and remembers its
 * context, and Signal closes the dialog and sends Accept or Decline to that context.
 */
#include "presentation/popup/ModelPopup.h"

#include "core/registry/ObservableService.h"
#include "engine/scene/SceneObject.h"

namespace Core::UI {

ModelPopup::ModelPopup() {
    _properties.Add("Visible", Visible);
    _properties.Add("LabelTitle", LabelTitle);
    _properties.Add("LabelMessage", LabelMessage);
    _properties.Add("LabelYes", LabelYes);
    _properties.Add("LabelNo", LabelNo);
    _properties.Add("LabelNoVisible", LabelNoVisible);
}

void ModelPopup::OnAlive() {
    KelCommon::Core::ObservableService<IPopup>::Register(this);
}

void ModelPopup::ShowPopup(const PopupData& data) {
    // One receiver is held, so opening a popup over another sends the next answer to the newer
    // one.
    context = data.context;
    Visible.SetValue(true);
    LabelMessage.SetValue(data.message);
    LabelTitle.SetValue(data.title);
    LabelYes.SetValue(data.btnYes);
    LabelNo.SetValue(data.btnNo);
    LabelNoVisible.SetValue(data.showNo);
}

void ModelPopup::HidePopup() {
    // Closes without an answer: the receiver is not signalled.
    Visible.SetValue(false);
}

void ModelPopup::Signal(const std::string& key) {
    // Closing comes before the key check, so even a refused key takes the popup down.
    Visible.SetValue(false);
    if (!kPopupCommands.Accept(key, GetObject().Path())) return;
    PopupResponse response;
    if (key == "accept") {
        response = PopupResponse::Accept;
    } else if (key == "decline") {
        response = PopupResponse::Decline;
    } else {
        return;
    }
    // The context is kept: a second answer to the same popup reaches the same receiver.
    if (KelCommon::Core::IModel* receiver = context.Get()) receiver->Signal(response);
}

}  // namespace Core::UI
