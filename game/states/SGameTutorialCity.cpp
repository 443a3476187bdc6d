/*
 * Runs the tutorial drive between Enter, which aims the camera and shows the tutorial screen, and
 * Exit, which stops the car and hides it.
 */
#include "game/states/SGameTutorialCity.h"

#include "game/states/CurrentLevel.h"
#include "game/states/PlayerInput.h"
#include "game/states/SGameTutorialGarageLoad.h"

namespace Core::Game {

void SGameTutorialCity::Enter() {
    // Counted here because the tutorial goes from SGameTutorialCityLoad directly to this state,
    // without passing SGameCityRespawn, which counts the other drives.
    Context().TotalRideCount().SetValue(CountedOnce(Context().TotalRideCount().Value()));
    _player.Try([this](City::Car::IPlayerCity& player) {
        _camera.Try([&](View::ICamera& camera) { camera.SetState(player.Camera()); });
    });
    _canvas.Try([](::Tutorial::ITutorialUI& canvas) { canvas.Show(); });
}

void SGameTutorialCity::Exit() {
    _player.Try([](City::Car::IPlayerCity& player) { StopPlayer(player); });
    _canvas.Try([](::Tutorial::ITutorialUI& canvas) { canvas.Hide(); });
}

void SGameTutorialCity::Signal(const KelCommon::Controls::JoystickSignal& signal) {
    _player.Try([&](City::Car::IPlayerCity& player) { ForwardMoveStick(signal, player); });
}

void SGameTutorialCity::Signal(const City::SignalTriggerZone& signal) {
    // Other zones are ignored, so the tutorial progress moves on at the garage zone alone.
    if (signal.name != "garage") return;
    // Stored before the garage starts loading, so a restart during the load resumes there.
    Context().TutorialState().SetValue(1);
    ChangeState<SGameTutorialGarageLoad>();
}

}  // namespace Core::Game
