#pragma once

#include <cstdint>
#include <string>

#include "core/interfaces/IGame.h"
#include "core/interfaces/IGarageUI.h"
#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/ISignalHandler.h"
#include "core/signals/Joystick.h"
#include "engine/scene/Component.h"

namespace Garage::UI {

// The garage's heads-up display: coins, the level's rating progress and, once the level is
// complete, the next-level button. It owns no game logic: the stick and the overlay's buttons are
// passed on unchanged to the game model, whose garage states decide what they mean.
class ModelGarageUI final : public engine::Component,
                            public IGarageUI,
                            public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    ModelGarageUI();

    KelCommon::Core::ObservableData<bool> Visible{false};

    // Handed through from the balance and the rating; empty while those models are not registered.
    KelCommon::Core::ObservableData<int32_t> Balance() const;
    KelCommon::Core::ObservableData<bool> BtnNextVisible() const;
    KelCommon::Core::ObservableData<float> RatingProgress() const;

    void Show() override;
    void Hide() override;
    void Signal(const KelCommon::Controls::JoystickSignal& signal) override;
    void Signal(const std::string& signal) override;
    // Passed on to the game, which takes them or says it does not.
    const KelCommon::Core::CommandSet* Commands() const override { return &::Core::Game::kGameCommands; }
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

protected:
    void OnAlive() override;

private:
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace Garage::UI
