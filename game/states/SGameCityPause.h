#pragma once

#include <string>

#include "core/interfaces/ICityUI.h"
#include "core/interfaces/IPickSystem.h"
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "core/signals/Joystick.h"
#include "game/ModelGame.h"

namespace Core::Game {

// The drive is paused: game time stands still (the car, the traffic, the fuel, the walkers) and
// so does a timed ride's countdown, while the pause panel offers to go on or back to the garage.
class SGameCityPause final
    : public GameFsm::State,
      public virtual KelCommon::Core::ISignalHandler<KelCommon::Controls::JoystickSignal>,
      public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    // The panel's buttons and the pause key's words.
    static constexpr const char* kPause = "pause";  // the key again: go on
    static constexpr const char* kResume = "resume";
    static constexpr const char* kGarage = "garage";  // as at the garage zone: the popup offers it

    void Enter() override;
    void Exit() override;
    // The stick does nothing while paused.
    void Signal(const KelCommon::Controls::JoystickSignal& signal) override;
    void Signal(const std::string& signal) override;

private:
    KelCommon::Core::ObservableService<City::UI::IPauseUI> _panel;
    KelCommon::Core::ObservableService<City::CustomerSystem::IPickSystem> _pickSystem;
};

}  // namespace Core::Game
