#pragma once

#include "core/interfaces/IBalance.h"
#include "core/interfaces/IGarage.h"
#include "core/interfaces/IIdleGame.h"
#include "core/interfaces/ILevelLoader.h"
#include "core/interfaces/IRating.h"
#include "core/interfaces/ISplashscreen.h"
#include "core/registry/ObservableService.h"
#include "game/ModelGame.h"

namespace Core::Game {

// The tutorial garage (level entry 0): the rating and the staff start over and the player gets
// 30 coins, every time it is entered, also after a restart.
class SGameTutorialGarageLoad final : public GameFsm::State {
public:
    void Enter() override;
    void Exit() override;

private:
    void OnSplashShown();

    KelCommon::Core::ObservableService<Rating::IRating> _rating;
    KelCommon::Core::ObservableService<IdleGame::IIdleGame> _idle;
    KelCommon::Core::ObservableService<KelCommon::Utils::Balance::IBalance> _balance;
    KelCommon::Core::ObservableService<Garage::IGarage> _garage;
    KelCommon::Core::ObservableService<UI::ISplashscreen> _splash;
    KelCommon::Core::ObservableService<LevelLoader::ILevelLoader> _levelLoader;
};

}  // namespace Core::Game
