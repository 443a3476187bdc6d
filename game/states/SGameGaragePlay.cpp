/*
 * Connects the garage's screen, player and camera while the state is current. Enter shows the
 * screen, aims the camera and starts the advert loop, and Exit undoes the screen and the loop and
 * stops the player. In between, stick signals go to the player, while a chosen car or a completed
 * level leaves the state.
 */
#include "game/states/SGameGaragePlay.h"

#include "game/states/PlayerInput.h"
#include "game/states/SGameCityLoad.h"
#include "game/states/SGameLevelStep.h"

namespace Core::Game {

using KelCommon::Core::EZ;

SGameGaragePlay::~SGameGaragePlay() {
    if (_ez) _ez->Kill();
}

void SGameGaragePlay::Enter() {
    _canvas.Try([](::Garage::UI::IGarageUI& canvas) { canvas.Show(); });
    _player.Try([this](::Garage::IPlayerGarage& player) {
        _camera.Try([&](View::ICamera& camera) { camera.SetState(player.Camera()); });
    });
    // The advert service registered now shows every interstitial of this visit.
    AdSystem::IAdSystem* ads = _ads.Instance();
    // With no advert service the reference stays empty, and the loop's ticks then do nothing.
    auto service =
        ads ? engine::WeakRef<AdSystem::IAdSystem>::To(ads) : engine::WeakRef<AdSystem::IAdSystem>();
    _ez = EZ::SpawnGlobal()->Loop()->Delay(60.0f)->Call([service] {
        if (AdSystem::IAdSystem* current = service.Get()) current->ShowInterstitial();
    });
}

void SGameGaragePlay::Exit() {
    _canvas.Try([](::Garage::UI::IGarageUI& canvas) { canvas.Hide(); });
    _player.Try([](::Garage::IPlayerGarage& player) { StopPlayer(player); });
    // Killed before the handle is dropped; the destructor then finds it null and does nothing
    // more.
    if (_ez) _ez->Kill();
    _ez.reset();
}

void SGameGaragePlay::Signal(const KelCommon::Controls::JoystickSignal& signal) {
    _player.Try([&](::Garage::IPlayerGarage& player) { ForwardMoveStick(signal, player); });
}

// The garage model has already selected the car.
void SGameGaragePlay::Signal(const ::Garage::SignalSelectCar&) {
    ChangeState<SGameCityLoad>();
}

void SGameGaragePlay::Signal(const std::string& signal) {
    if (signal == "dialog_win") ChangeState<SGameLevelStep>();
}

}  // namespace Core::Game
