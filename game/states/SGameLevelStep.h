#pragma once

#include "core/interfaces/IGarage.h"
#include "core/interfaces/IIdleGame.h"
#include "core/interfaces/IRating.h"
#include "core/registry/ObservableService.h"
#include "game/ModelGame.h"

namespace Core::Game {

// The level is complete: the staff and the rating start over, and the next level's garage loads.
// Coins, cars, the parking lot and the ride count carry over.
class SGameLevelStep final : public GameFsm::State {
public:
    void Enter() override;

private:
    KelCommon::Core::ObservableService<Rating::IRating> _rating;
    KelCommon::Core::ObservableService<IdleGame::IIdleGame> _idle;
    KelCommon::Core::ObservableService<Garage::IGarage> _garage;
};

// Sets the cashier, dispatchers, drivers and mechanics back to level 0 with nobody hired and an
// empty cashier (the origin at tick 0 is harmless: with no staff nothing accrues).
void ResetStaff(IdleGame::IIdleGame& idle, Garage::IGarage& garage);

}  // namespace Core::Game
