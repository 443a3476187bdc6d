#include "game/states/SGameTutorialCityLoad.h"

#include "economy/data/LevelEntry.h"
#include "engine/scene/World.h"
#include "game/states/SGameTutorialCity.h"

namespace Core::Game {

namespace {

// Half way through the splash's wait: the town's files are read in a frame of their own, not in the
// frame that builds it, and its labels' glyphs are queued for the rest of the wait. A first launch
// loads no scene before this one that would have read it ahead.
constexpr double kReadAheadSeconds = 0.15;

}  // namespace

void SGameTutorialCityLoad::Enter() {
    _levelLoader.Try([](LevelLoader::ILevelLoader& loader) {
        engine::World* world = engine::World::Current();
        if (!world) return;
        auto handle = engine::WeakRef<LevelLoader::ILevelLoader>::To(&loader);
        world->Wait(kReadAheadSeconds, [handle] {
            if (LevelLoader::ILevelLoader* ready = handle.Get()) ready->PrepareCity(0);
        });
    });
    auto self = engine::WeakRef<SGameTutorialCityLoad>::To(this);
    _splash.Try([self](UI::ISplashscreen& splash) {
        splash.Show("LOADING", [self] {
            if (SGameTutorialCityLoad* state = self.Get()) state->OnSplashShown();
        });
    });
}

void SGameTutorialCityLoad::OnSplashShown() {
    _levelLoader.Try([this](LevelLoader::ILevelLoader& loader) {
        loader.LoadCity(0, [this] { ChangeState<SGameTutorialCity>(); });
    });
}

// Runs during the change to the tutorial drive, after the city has been created.
void SGameTutorialCityLoad::Exit() {
    if (auto* balance = _balance.Instance()) balance->Observable().SetValue(0);
    if (auto* vehicle = _vehicle.Instance()) {
        vehicle->RefillGas();
        vehicle->RefillHealth();
    }
    _pickSystem.Try([](City::CustomerSystem::IPickSystem& picks) { picks.Init(); });
    _player.Try([](City::Car::IPlayerCity& player) { player.Respawn(); });
    _splash.Try([](UI::ISplashscreen& splash) { splash.Hide(); });
}

}  // namespace Core::Game
