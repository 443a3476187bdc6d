/*
 * Splits start-up in two: Enter shows the splash and sets up the display, and the world's wait
 * later calls StartGame, which makes the first change of state.
 */
#include "game/states/SGameCoreInit.h"

#include "engine/device/Screen.h"
#include "engine/scene/World.h"
#include "game/states/SGameGarageLoad.h"
#include "game/states/SGameTutorialCityLoad.h"
#include "game/states/SGameTutorialGarageLoad.h"

namespace Core::Game {

void SGameCoreInit::SetUpScreen(engine::Screen& screen) {
    if (screen.Width() > 0) {
        // The width is checked first because it is the divisor. A screen of 1170 x 2532 gives 2532
        // * 720 / 1170 = 1558.15, cut to 1558.
        const auto height = static_cast<int>(static_cast<float>(screen.Height()) * 720.0f /
                                             static_cast<float>(screen.Width()));
        screen.SetResolution(720, height, true);
    }
    screen.SetVsync(false);
    screen.SetTargetFrameRate(120);
}

void SGameCoreInit::Enter() {
    _splash.Try([](UI::ISplashscreen& splash) { splash.Show("ENTERING GARAGE", nullptr); });
    if (engine::Screen* screen = engine::Screen::Current()) SetUpScreen(*screen);
    // Entered inside the game model's constructor: only start things that finish later.
    if (engine::World* world = engine::World::Current())
        world->Wait(
            1.0, [this] { StartGame(); }, this);
}

void SGameCoreInit::StartGame() {
    // SGameTutorialCity stores 1 at the garage zone and SGameTutorialGarage stores 2 once a car is
    // picked, so a finished tutorial takes the default branch.
    switch (Context().TutorialState().Value()) {
        case 0:
            ChangeState<SGameTutorialCityLoad>();
            break;
        case 1:
            ChangeState<SGameTutorialGarageLoad>();
            break;
        default:
            ChangeState<SGameGarageLoad>();
            break;
    }
}

}  // namespace Core::Game
