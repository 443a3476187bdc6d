#include <gtest/gtest.h>

#include "CarWorld.h"
#include "city/customers/CustomerPoint.h"
#include "city/customers/PickSystem.h"
#include "city/customers/PickSystemStates.h"
#include "city/customers/RegisterCustomers.h"
#include "city/customers/ZCustomer.h"
#include "core/interfaces/IBalance.h"
#include "core/interfaces/ICompass.h"
#include "core/registry/ObservableService.h"
#include "economy/balance/ModelBalance.h"
#include "economy/compass/ModelCompass.h"

namespace city_tests {
namespace {

using City::CustomerSystem::PickSystem;
using City::CustomerSystem::SPickSystemWaitDrop;
using City::CustomerSystem::SPickSystemWaitPick;
using KelCommon::Core::ObservableService;

// The shipped taxi on a street with a pick point ahead and a drop point further on (a tutorial
// ride, so the points are fixed, and a free one, so nothing but the route matters).
class PickWithCar : public CarWorld {
protected:
    PickWithCar() {
        City::RegisterCustomerComponents(world.Factory());
        ObservableService<KelCommon::Utils::Balance::IBalance>::Register(&balance);
        ObservableService<City::Compass::ICompass>::Register(&compass);
        Floor();
        world.Resources().AddPrefabSource("street_picks", R"({"name": "Picks",
            "components": [{"type": "PickSystem", "isTutorial": true,
                            "chanceTime": 0, "chanceSafe": 0, "chanceNone": 1}],
            "children": [
              {"template": "customer_point", "name": "Pick", "transform": {"position": [0, 0, 14]}},
              {"template": "customer_point", "name": "Drop", "transform": {"position": [0, 0, 60]}},
              {"template": "customer"}]})");
        picks = world.Instantiate("street_picks")->FindComponent<PickSystem>();
    }

    template <typename TState>
    bool In() const {
        return picks->FSM && picks->FSM->CompareState<TState>();
    }
    // Physics steps until `done` holds, at most `seconds` of them.
    template <typename Done>
    bool StepUntil(Done done, double seconds) {
        const int most = static_cast<int>(seconds / world.GetTime().FixedDeltaTime());
        for (int i = 0; i < most && !done(); ++i) Steps(1);
        return done();
    }

    KelCommon::Utils::Balance::ModelBalance balance;
    City::Compass::ModelCompass compass;
    PickSystem* picks = nullptr;
};

TEST_F(PickWithCar, TheTaxiDrivesToTheCustomerWaitsForItToBoardAndDropsItOff) {
    auto& taxi = SpawnCar();
    Steps(2);
    ASSERT_TRUE(In<SPickSystemWaitPick>());
    ASSERT_EQ(picks->GetTarget().Get()->GetObject().Name(), "Pick");

    Stick({0, 1});
    ASSERT_TRUE(StepUntil([&] { return taxi.LockInput(); }, 10.0));
    EXPECT_NEAR(carObject->GetTransform().Position().z, 14.0f, 4.5f);  // at the point's ring

    // Locked, the taxi rolls to a stop while the customer boards; then it drives on by itself.
    ASSERT_TRUE(StepUntil([&] { return In<SPickSystemWaitDrop>(); }, 10.0));
    EXPECT_TRUE(taxi.PassengerVisible().Value());
    EXPECT_FALSE(taxi.LockInput());
    EXPECT_FALSE(picks->Customer()->GetObject().IsActiveSelf());
    EXPECT_EQ(picks->GetTarget().Get()->GetObject().Name(), "Drop");

    const int32_t before = balance.Observable().Value();
    ASSERT_TRUE(StepUntil([&] { return taxi.LockInput(); }, 20.0));
    EXPECT_NEAR(carObject->GetTransform().Position().z, 60.0f, 4.5f);
    ASSERT_TRUE(StepUntil([&] { return balance.Observable().Value() != before; }, 1.0));
    EXPECT_EQ(balance.Observable().Value(), before + 50);
    EXPECT_FALSE(taxi.PassengerVisible().Value());
    ASSERT_TRUE(StepUntil([&] { return In<SPickSystemWaitPick>(); }, 3.0));
    EXPECT_FALSE(taxi.LockInput());
}

}  // namespace
}  // namespace city_tests
