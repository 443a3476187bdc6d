#pragma once

#include "core/interfaces/ILevelLoader.h"
#include "core/interfaces/ISplashscreen.h"
#include "core/registry/ObservableService.h"
#include "game/ModelGame.h"

namespace Core::Game {

// Loads the current level's city, with the selected car in it, behind the splash screen.
class SGameCityLoad final : public GameFsm::State {
public:
    void Enter() override;
    void Exit() override;

private:
    void OnSplashShown();

    KelCommon::Core::ObservableService<UI::ISplashscreen> _splash;
    KelCommon::Core::ObservableService<LevelLoader::ILevelLoader> _levelLoader;
};

}  // namespace Core::Game
