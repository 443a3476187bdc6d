#pragma once

#include "core/interfaces/IGarage.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/registry/ObservableService.h"
#include "game/ModelGame.h"

namespace Core::Game {

// Every drive starts here: counts it, fills the car and puts it at its start point.
class SGameCityRespawn final : public GameFsm::State {
public:
    void Enter() override;

private:
    KelCommon::Core::ObservableService<City::Car::IPlayerCity> _player;
    KelCommon::Core::ObservableService<Garage::IGarage> _vehicle;
};

}  // namespace Core::Game
