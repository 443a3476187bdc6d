#pragma once

#include "core/interfaces/ISplashscreen.h"
#include "core/registry/ObservableService.h"
#include "game/ModelGame.h"

namespace engine {
class Screen;
}

namespace Core::Game {

// The first state: covers the screen, sets up the display, and after a second of real time
// starts the tutorial or the garage, as the saved tutorial progress says.
class SGameCoreInit final : public GameFsm::State {
public:
    void Enter() override;

    // Portrait at a width of 720, keeping the screen's aspect (truncated), full screen, vertical
    // synchronisation off, 120 frames a second.
    static void SetUpScreen(engine::Screen& screen);

private:
    void StartGame();

    KelCommon::Core::ObservableService<UI::ISplashscreen> _splash;
};

}  // namespace Core::Game
