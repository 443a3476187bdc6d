/*
 * Entering starts a chain: the city is prepared, the splash shown, the level loaded from the
 * splash's callback, and the state changed from the load's completion.
 */
#include "game/states/SGameCityLoad.h"

#include "game/states/SGameCityRespawn.h"

namespace Core::Game {

void SGameCityLoad::Enter() {
    _levelLoader.Try(
        [this](LevelLoader::ILevelLoader& loader) { loader.PrepareCity(Context().CurLevel().Value()); });
    // Held weakly because the splash may call back after this state is gone; the callback then
    // does nothing.
    auto self = engine::WeakRef<SGameCityLoad>::To(this);
    _splash.Try([self](UI::ISplashscreen& splash) {
        splash.Show("LOADING", [self] {
            if (SGameCityLoad* state = self.Get()) state->OnSplashShown();
        });
    });
}

void SGameCityLoad::OnSplashShown() {
    _levelLoader.Try([this](LevelLoader::ILevelLoader& loader) {
        loader.LoadCity(Context().CurLevel().Value(), [this] { ChangeState<SGameCityRespawn>(); });
    });
}

void SGameCityLoad::Exit() {
    _splash.Try([](UI::ISplashscreen& splash) { splash.Hide(); });
}

}  // namespace Core::Game
