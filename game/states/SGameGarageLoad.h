#pragma once

#include "core/interfaces/ILevelLoader.h"
#include "core/interfaces/IPickSystem.h"
#include "core/interfaces/ISplashscreen.h"
#include "core/registry/ObservableService.h"
#include "game/ModelGame.h"

namespace Core::Game {

// Loads the garage of the current level behind the splash screen.
class SGameGarageLoad final : public GameFsm::State {
public:
    void Enter() override;
    void Exit() override;

private:
    void OnSplashShown();

    KelCommon::Core::ObservableService<UI::ISplashscreen> _splash;
    KelCommon::Core::ObservableService<LevelLoader::ILevelLoader> _levelLoader;
    KelCommon::Core::ObservableService<City::CustomerSystem::IPickSystem> _pickSystem;
};

}  // namespace Core::Game
