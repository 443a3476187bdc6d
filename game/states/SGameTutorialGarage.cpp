/*
 * Runs the tutorial's walk through the garage: Enter shows the tutorial screen and takes the
 * player's camera, and Exit hides the screen and stops the player.
 */
#include "game/states/SGameTutorialGarage.h"

#include "game/states/PlayerInput.h"
#include "game/states/SGameCityLoad.h"

namespace Core::Game {

void SGameTutorialGarage::Enter() {
    _canvas.Try([](::Tutorial::ITutorialUI& canvas) { canvas.Show(); });
    _player.Try([this](::Garage::IPlayerGarage& player) {
        _camera.Try([&](View::ICamera& camera) { camera.SetState(player.Camera()); });
    });
}

void SGameTutorialGarage::Exit() {
    _canvas.Try([](::Tutorial::ITutorialUI& canvas) { canvas.Hide(); });
    _player.Try([](::Garage::IPlayerGarage& player) { StopPlayer(player); });
}

void SGameTutorialGarage::Signal(const KelCommon::Controls::JoystickSignal& signal) {
    _player.Try([&](::Garage::IPlayerGarage& player) { ForwardMoveStick(signal, player); });
}

void SGameTutorialGarage::Signal(const ::Garage::SignalSelectCar&) {
    // Both values are set before the change of state. Progress 2 makes SGameCoreInit go to
    // SGameGarageLoad at later starts, which loads the level held in CurLevel.
    Context().CurLevel().SetValue(1);
    Context().TutorialState().SetValue(2);
    ChangeState<SGameCityLoad>();
}

}  // namespace Core::Game
