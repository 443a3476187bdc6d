/*
 * Registers the pause panel as the IPauseUI service, keeps whether it shows in the bindable
 * "Visible" property and hands button keys to the game service.
 */
#include "city/ui/ModelPauseUI.h"

namespace City::UI {

ModelPauseUI::ModelPauseUI() {
    _properties.Add("Visible", Visible);
}

void ModelPauseUI::OnAlive() {
    KelCommon::Core::ObservableService<IPauseUI>::Register(this);
}

void ModelPauseUI::Show() {
    Visible.SetValue(true);
}

void ModelPauseUI::Hide() {
    Visible.SetValue(false);
}

void ModelPauseUI::Signal(const std::string& signal) {
    _game.Try([&](Core::Game::IGame& game) { game.Signal(signal); });
}

}  // namespace City::UI
