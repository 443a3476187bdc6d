/*
 * Supplies a small level table and a fixture with the idle game and garage models that run on it.
 * SetUp extends the EconomyTest setup, registers both models as services and then initialises them
 * and the rating model from the same level. The staff tests spell out sums taken from this table,
 * so changing a cost, limit, rating or income here changes what they must expect.
 */
#pragma once

#include <climits>
#include <memory>

#include "core/interfaces/IGarage.h"
#include "core/interfaces/IIdleGame.h"
#include "economy/garage/ModelGarage.h"
#include "economy/idle/ModelIdleGame.h"
#include "tests/economy/EconomyFixture.h"

namespace economy_tests {

// Two records per kind of worker (the second is the top), three for the cashier, two for parking.
inline Core::LevelLoader::LevelEntry StaffLevel() {
    Core::LevelLoader::LevelEntry level;
    Core::LevelLoader::DriverLevel driver0, driver1;
    driver0.upgradeCost = 30, driver0.hireCost = 10, driver0.countLimit = 2;
    driver0.hireRating = 2, driver0.upgradeRating = 3, driver0.baseIncome = 2.0f;
    // The upgrade cost of -1 marks the top record: there is nothing to upgrade to, and the tests
    // expect a refusal.
    driver1.upgradeCost = -1, driver1.hireCost = 20, driver1.countLimit = 3;
    driver1.hireRating = 2, driver1.upgradeRating = 0, driver1.baseIncome = 3.0f;
    level.driverLevels = {driver0, driver1};
    Core::LevelLoader::DispatcherLevel dispatcher0, dispatcher1;
    // Assigning through the base reference copies just the StaffLevel part of the driver record.
    // The income of dispatcher0 is set afterwards, so the copy can't overwrite it.
    static_cast<Core::LevelLoader::StaffLevel&>(dispatcher0) = driver0;
    static_cast<Core::LevelLoader::StaffLevel&>(dispatcher1) = driver1;
    dispatcher0.baseIncome = 1.5f;
    level.dispatcherLevels = {dispatcher0, dispatcher1};
    Core::LevelLoader::MechanicLevel mechanic0, mechanic1;
    // Costs, limits and ratings repeat the driver's numbers, so one set of expected values fits
    // all three kinds of worker.
    mechanic0.upgradeCost = 30, mechanic0.hireCost = 10, mechanic0.countLimit = 2;
    mechanic0.upgradeRating = 3, mechanic0.hireRating = 2, mechanic0.baseIncome = 1.0f;
    mechanic1.upgradeCost = -1, mechanic1.hireCost = 20, mechanic1.countLimit = 3;
    mechanic1.upgradeRating = 0, mechanic1.hireRating = 2, mechanic1.baseIncome = 1.0f;
    level.mechanicLevels = {mechanic0, mechanic1};
    level.cashierLevels = {{50, 100, 4}, {80, 300, 6}, {-1, 600, 9}};
    level.parkingLevels = {{40, 5}, {-1, 0}};
    // High enough that a hire worth 2 and an upgrade worth 3 don't complete the level by accident.
    level.ratingTarget = 1000.0f;
    return level;
}

// The economy of a garage: idle game and garage model registered and initialised with StaffLevel.
class StaffTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        idle = std::make_unique<Core::IdleGame::ModelIdleGame>(clock);
        garage = std::make_unique<Core::Garage::ModelGarage>();
        // The services receive raw pointers while the fixture keeps ownership, so the models must
        // stay alive as long as anything may look them up.
        ObservableService<Core::IdleGame::IIdleGame>::Register(idle.get());
        ObservableService<Core::Garage::IGarage>::Register(garage.get());
        level = StaffLevel();
        idle->Init(level);
        garage->Init(level);
        rating->Init(level);
    }

    // What the level step does to the staff and the rating.
    void ResetLikeALevelStep() {
        auto& cashier = idle->Cashier();
        cashier.Level().SetValue(0), cashier.LastCash().SetValue(0), cashier.LastTicks().SetValue(0);
        idle->Dispatcher().Level().SetValue(0), idle->Dispatcher().Count().SetValue(0);
        idle->Driver().Level().SetValue(0), idle->Driver().Count().SetValue(0);
        garage->Mechanic().Level().SetValue(0), garage->Mechanic().Count().SetValue(0);
        // Relies on Update clamping at zero, so whatever the rating was, it ends at 0.
        rating->Update(INT_MIN);
    }

    Core::LevelLoader::LevelEntry level;
    std::unique_ptr<Core::IdleGame::ModelIdleGame> idle;
    std::unique_ptr<Core::Garage::ModelGarage> garage;
};

}  // namespace economy_tests
