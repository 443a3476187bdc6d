#pragma once

#include <string>

#include "core/interfaces/IBalance.h"
#include "core/interfaces/ICityUI.h"
#include "core/interfaces/IGame.h"
#include "core/interfaces/ITutorial.h"
#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "engine/scene/Component.h"

namespace Tutorial {

// The tutorial's message panel. Besides its own message it shows the balance and, in the city,
// the countdown and the damage bar, read through from the models that own them; its buttons'
// commands go on to the game.
class ModelTutorialUI final : public engine::Component,
                              public ITutorialUI,
                              public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    ModelTutorialUI();

    KelCommon::Core::ObservableData<bool> Visible{false};
    KelCommon::Core::ObservableData<std::string> Message{std::string()};

    void Show() override { Visible.SetValue(true); }
    void Hide() override { Visible.SetValue(false); }
    void SetMessage(const std::string& message) override { Message.SetValue(message); }
    void Signal(const std::string& command) override;
    // Passed on to the game, which takes them or says it does not.
    const KelCommon::Core::CommandSet* Commands() const override { return &::Core::Game::kGameCommands; }
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

protected:
    void OnAlive() override;
    void OnDestroyed() override;

private:
    KelCommon::Core::ObservableService<Core::Game::IGame> _game;
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace Tutorial
