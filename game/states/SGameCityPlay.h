#pragma once

#include <string>

#include "core/interfaces/ICamera.h"
#include "core/interfaces/ICityUI.h"
#include "core/interfaces/IGarage.h"
#include "core/interfaces/ILevelLoader.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "core/signals/Joystick.h"
#include "core/signals/SignalTriggerZone.h"
#include "game/ModelGame.h"

namespace Core::Game {

// Driving in the city: forwards the stick to the car, offers the garage at the garage zone,
// pauses on the pause button or key and turns an empty tank or a broken car into the recharge
// offer.
class SGameCityPlay final
    : public GameFsm::State,
      public virtual KelCommon::Core::ISignalHandler<KelCommon::Controls::JoystickSignal>,
      public virtual KelCommon::Core::ISignalHandler<City::SignalTriggerZone>,
      public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    void Enter() override;
    void Exit() override;
    void Signal(const KelCommon::Controls::JoystickSignal& signal) override;
    void Signal(const City::SignalTriggerZone& signal) override;
    void Signal(const std::string& signal) override;

    const LevelLoader::LevelEntry& LevelData() const;

private:
    void OfferRecharge(const char* message);

    KelCommon::Core::ObservableService<City::UI::ICityUI> _canvas;
    KelCommon::Core::ObservableService<City::Car::IPlayerCity> _player;
    KelCommon::Core::ObservableService<View::ICamera> _camera;
    KelCommon::Core::ObservableService<Garage::IGarage> _vehicle;
    KelCommon::Core::ObservableService<LevelLoader::ILevelLoader> _level;
};

}  // namespace Core::Game
