/*
 * Runs the drive itself: entering points the camera at the player and shows the city interface,
 * and leaving undoes the steering and hides it. While active it forwards the stick and turns zone
 * and text signals into the next state.
 */
#include "game/states/SGameCityPlay.h"

#include "core/interfaces/RechargeOfferArgs.h"
#include "economy/data/LevelEntry.h"
#include "game/states/CurrentLevel.h"
#include "game/states/PlayerInput.h"
#include "game/states/SGameCityPause.h"
#include "game/states/SGameCityRechargeOffer.h"
#include "game/states/SGameGarageDialog.h"

namespace Core::Game {

const LevelLoader::LevelEntry& SGameCityPlay::LevelData() const {
    return CurrentLevelEntry(_level.Instance(), Context());
}

void SGameCityPlay::Enter() {
    _player.Try([this](City::Car::IPlayerCity& player) {
        _camera.Try([&](View::ICamera& camera) { camera.SetState(player.Camera()); });
    });
    _canvas.Try([](City::UI::ICityUI& canvas) { canvas.Show(); });
}

void SGameCityPlay::Exit() {
    // The stick may still be held when the state changes, and this state forwards nothing after
    // it.
    _player.Try([](City::Car::IPlayerCity& player) { StopPlayer(player); });
    _canvas.Try([](City::UI::ICityUI& canvas) { canvas.Hide(); });
}

void SGameCityPlay::Signal(const KelCommon::Controls::JoystickSignal& signal) {
    _player.Try([&](City::Car::IPlayerCity& player) { ForwardMoveStick(signal, player); });
}

void SGameCityPlay::Signal(const City::SignalTriggerZone& signal) {
    // Zones with other names are ignored.
    if (signal.name == "garage") ChangeState<SGameGarageDialog>();
}

void SGameCityPlay::Signal(const std::string& signal) {
    // The pause state answers the same word by returning here, so one key toggles.
    if (signal == SGameCityPause::kPause) {
        ChangeState<SGameCityPause>();
    } else if (signal == "gas_empty") {
        OfferRecharge("燃料耗尽");
    } else if (signal == "car_broken") {
        OfferRecharge("汽车损坏");
    }
}

void SGameCityPlay::OfferRecharge(const char* message) {
    // The price is read when the offer is made, from the current level's entry.
    const City::RechargeOffer::RechargeOfferArgs args{LevelData().repairCost, message};
    ChangeState<SGameCityRechargeOffer>(args);
}

}  // namespace Core::Game
