#pragma once

#include "core/interfaces/ICamera.h"
#include "core/interfaces/IPlayerGarage.h"
#include "core/interfaces/ITutorial.h"
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "core/signals/Joystick.h"
#include "core/signals/SignalSelectCar.h"
#include "game/ModelGame.h"

namespace Core::Game {

// The tutorial garage: walking until a car is picked, which ends the tutorial and starts level 1
// with a drive. No level step and no adverts here.
class SGameTutorialGarage final
    : public GameFsm::State,
      public virtual KelCommon::Core::ISignalHandler<KelCommon::Controls::JoystickSignal>,
      public virtual KelCommon::Core::ISignalHandler<::Garage::SignalSelectCar> {
public:
    void Enter() override;
    void Exit() override;
    void Signal(const KelCommon::Controls::JoystickSignal& signal) override;
    void Signal(const ::Garage::SignalSelectCar& signal) override;

private:
    KelCommon::Core::ObservableService<::Tutorial::ITutorialUI> _canvas;
    KelCommon::Core::ObservableService<::Garage::IPlayerGarage> _player;
    KelCommon::Core::ObservableService<View::ICamera> _camera;
};

}  // namespace Core::Game
