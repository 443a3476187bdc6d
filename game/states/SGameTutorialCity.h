#pragma once

#include "core/interfaces/ICamera.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/interfaces/ITutorial.h"
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "core/signals/Joystick.h"
#include "core/signals/SignalTriggerZone.h"
#include "game/ModelGame.h"

namespace Core::Game {

// The tutorial drive: the stick steers the car until it reaches the garage zone, which records
// the drive as done. Running dry or breaking the car offers nothing here.
class SGameTutorialCity final
    : public GameFsm::State,
      public virtual KelCommon::Core::ISignalHandler<KelCommon::Controls::JoystickSignal>,
      public virtual KelCommon::Core::ISignalHandler<City::SignalTriggerZone> {
public:
    void Enter() override;
    void Exit() override;
    void Signal(const KelCommon::Controls::JoystickSignal& signal) override;
    void Signal(const City::SignalTriggerZone& signal) override;

private:
    KelCommon::Core::ObservableService<::Tutorial::ITutorialUI> _canvas;
    KelCommon::Core::ObservableService<City::Car::IPlayerCity> _player;
    KelCommon::Core::ObservableService<View::ICamera> _camera;
};

}  // namespace Core::Game
