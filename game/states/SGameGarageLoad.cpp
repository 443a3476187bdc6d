/*
 * Runs as a chain of callbacks: Enter prepares the garage and shows the splash, the splash calls
 * OnSplashShown, and the finished load changes to SGameGaragePlay. That change runs Exit, which
 * hides the splash.
 */
#include "game/states/SGameGarageLoad.h"

#include "game/states/SGameGaragePlay.h"

namespace Core::Game {

void SGameGarageLoad::Enter() {
    // At start-up there is no city yet: the registry's warning is the normal case then.
    _pickSystem.Try([](City::CustomerSystem::IPickSystem& picks) { picks.Init(); });
    _levelLoader.Try(
        [this](LevelLoader::ILevelLoader& loader) { loader.PrepareGarage(Context().CurLevel().Value()); });
    // The splash callback holds a weak reference, so a call that comes after this state is
    // destroyed does nothing.
    auto self = engine::WeakRef<SGameGarageLoad>::To(this);
    _splash.Try([self](UI::ISplashscreen& splash) {
        splash.Show("ENTERING GARAGE", [self] {
            if (SGameGarageLoad* state = self.Get()) state->OnSplashShown();
        });
    });
}

void SGameGarageLoad::OnSplashShown() {
    _levelLoader.Try([this](LevelLoader::ILevelLoader& loader) {
        loader.LoadGarage(Context().CurLevel().Value(), [this] { ChangeState<SGameGaragePlay>(); });
    });
}

void SGameGarageLoad::Exit() {
    _splash.Try([](UI::ISplashscreen& splash) { splash.Hide(); });
}

}  // namespace Core::Game
