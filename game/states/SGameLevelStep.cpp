/*
 * Resets what belongs to the finished level and moves on at once, all within Enter. ResetStaff is
 * a free function because SGameTutorialGarageLoad uses it too.
 */
#include "game/states/SGameLevelStep.h"

#include <limits>

#include "economy/garage/MechanicModel.h"
#include "economy/idle/ModelCashier.h"
#include "economy/idle/ModelDispatcher.h"
#include "economy/idle/ModelDriver.h"
#include "game/states/CurrentLevel.h"
#include "game/states/SGameGarageLoad.h"

namespace Core::Game {

// Expects both models to exist, so callers check the two services first and leave the staff as it
// is when either is absent.
void ResetStaff(IdleGame::IIdleGame& idle, Garage::IGarage& garage) {
    IdleGame::ModelCashier& cashier = idle.Cashier();
    cashier.Level().SetValue(0);
    cashier.LastCash().SetValue(0);
    cashier.LastTicks().SetValue(0);
    idle.Dispatcher().Level().SetValue(0);
    idle.Dispatcher().Count().SetValue(0);
    idle.Driver().Level().SetValue(0);
    idle.Driver().Count().SetValue(0);
    garage.Mechanic().Level().SetValue(0);
    garage.Mechanic().Count().SetValue(0);
}

void SGameLevelStep::Enter() {
    if (auto* idle = _idle.Instance()) {
        if (auto* garage = _garage.Instance()) ResetStaff(*idle, *garage);
    }
    if (auto* rating = _rating.Instance()) rating->Update(std::numeric_limits<int32_t>::min());
    // The count goes on past the last level (the loader repeats the last one).
    Context().CurLevel().SetValue(CountedOnce(Context().CurLevel().Value()));
    // Comes last because SGameGarageLoad reads CurLevel as soon as it is entered, and must find
    // the new level there.
    ChangeState<SGameGarageLoad>();
}

}  // namespace Core::Game
