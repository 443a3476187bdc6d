/*
 * Passes straight through: all the work is in Enter, which changes to SGameCityPlay last, so the
 * car is refilled and placed before driving begins.
 */
#include "game/states/SGameCityRespawn.h"

#include "game/states/CurrentLevel.h"
#include "game/states/SGameCityPlay.h"

namespace Core::Game {

void SGameCityRespawn::Enter() {
    Context().TotalRideCount().SetValue(CountedOnce(Context().TotalRideCount().Value()));
    if (auto* vehicle = _vehicle.Instance()) {
        vehicle->RefillGas();
        vehicle->RefillHealth();
    }
    _player.Try([](City::Car::IPlayerCity& player) { player.Respawn(); });
    ChangeState<SGameCityPlay>();
}

}  // namespace Core::Game
