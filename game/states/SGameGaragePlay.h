#pragma once

#include <memory>
#include <string>

#include "core/interfaces/IAdSystem.h"
#include "core/interfaces/ICamera.h"
#include "core/interfaces/IGarageUI.h"
#include "core/interfaces/IPlayerGarage.h"
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "core/signals/Joystick.h"
#include "core/signals/SignalSelectCar.h"
#include "core/tasks/EZ.h"
#include "game/ModelGame.h"

namespace Core::Game {

// Walking the garage: the stick moves the player, a chosen car starts the drive, a completed
// level steps to the next one, and an interstitial advert comes every 60 seconds of real time.
class SGameGaragePlay final
    : public GameFsm::State,
      public virtual KelCommon::Core::ISignalHandler<KelCommon::Controls::JoystickSignal>,
      public virtual KelCommon::Core::ISignalHandler<::Garage::SignalSelectCar>,
      public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    // A machine torn down without leaving this state must not leave the adverts running.
    ~SGameGaragePlay() override;
    void Enter() override;
    void Exit() override;
    void Signal(const KelCommon::Controls::JoystickSignal& signal) override;
    void Signal(const ::Garage::SignalSelectCar& signal) override;
    void Signal(const std::string& signal) override;

private:
    KelCommon::Core::ObservableService<AdSystem::IAdSystem> _ads;
    KelCommon::Core::ObservableService<::Garage::UI::IGarageUI> _canvas;
    KelCommon::Core::ObservableService<::Garage::IPlayerGarage> _player;
    KelCommon::Core::ObservableService<View::ICamera> _camera;
    std::shared_ptr<KelCommon::Core::EZ::EZQueue> _ez;
};

}  // namespace Core::Game
