#pragma once

#include "core/interfaces/IBalance.h"
#include "core/interfaces/IGarage.h"
#include "core/interfaces/ILevelLoader.h"
#include "core/interfaces/IPickSystem.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/interfaces/ISplashscreen.h"
#include "core/registry/ObservableService.h"
#include "game/ModelGame.h"

namespace Core::Game {

// First launch: loads the tutorial city (level entry 0) behind the splash screen. Leaving, once
// the city exists, it empties the balance and prepares the car and the customers.
class SGameTutorialCityLoad final : public GameFsm::State {
public:
    void Enter() override;
    void Exit() override;

private:
    void OnSplashShown();

    KelCommon::Core::ObservableService<City::Car::IPlayerCity> _player;
    KelCommon::Core::ObservableService<City::CustomerSystem::IPickSystem> _pickSystem;
    KelCommon::Core::ObservableService<Garage::IGarage> _vehicle;
    KelCommon::Core::ObservableService<UI::ISplashscreen> _splash;
    KelCommon::Core::ObservableService<LevelLoader::ILevelLoader> _levelLoader;
    KelCommon::Core::ObservableService<KelCommon::Utils::Balance::IBalance> _balance;
};

}  // namespace Core::Game
