#pragma once

#include <string>

#include "core/interfaces/ICityUI.h"
#include "core/interfaces/IGame.h"
#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/ObservableService.h"
#include "engine/scene/Component.h"

namespace City::UI {

// The drive's pause panel: shown and hidden by the scene's own controls, its buttons' keys go on
// to the game model.
class ModelPauseUI final : public engine::Component, public IPauseUI {
public:
    using IPauseUI::Signal;

    ModelPauseUI();

    KelCommon::Core::ObservableData<bool> Visible{false};

    void Show() override;
    void Hide() override;
    void Signal(const std::string& signal) override;
    // Passed on to the game, which takes them or says it does not.
    const KelCommon::Core::CommandSet* Commands() const override { return &::Core::Game::kGameCommands; }
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

protected:
    void OnAlive() override;

private:
    KelCommon::Core::ObservableService<Core::Game::IGame> _game;
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace City::UI
