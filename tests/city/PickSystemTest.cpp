#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "PickWorld.h"
#include "city/ridecount/ServiceRideCounter.h"
#include "economy/data/LevelEntry.h"
#include "support/LogCapture.h"

namespace pick_testing {
namespace {

using City::CustomerSystem::CustomerMode;
using City::CustomerSystem::SPickSystemHold;
using City::CustomerSystem::SPickSystemWaitDrop;
using City::CustomerSystem::SPickSystemWaitPick;

constexpr const char* kTimeRide = R"("chanceTime": 1, "chanceSafe": 0, "chanceNone": 0)";
constexpr const char* kSafeRide = R"("chanceTime": 0, "chanceSafe": 1, "chanceNone": 0)";
constexpr const char* kFreeRide = R"("chanceTime": 0, "chanceSafe": 0, "chanceNone": 1)";

TEST(PickSystem, StartsWithOneCustomerWaitingAtTheOnlyPointShown) {
    PickWorld city;
    ASSERT_TRUE(city.In<SPickSystemWaitPick>());
    ASSERT_NE(city.Target(), nullptr);
    EXPECT_EQ(city.ShownPoints(), std::vector<CustomerPoint*>{city.Target()});
    EXPECT_TRUE(city.Target()->ParticleColor().Value() == city.Target()->pickColor);
    EXPECT_EQ(city.compass.Target().Get(), &city.Target()->GetTransform());
    EXPECT_TRUE(city.CustomerShown());
    EXPECT_EQ(city.customer->GetTransform().Position(), city.Target()->GetTransform().Position());
    EXPECT_TRUE(city.customer->ArrowVisible().Value());
    EXPECT_FALSE(city.car->locked);
    EXPECT_EQ(ObservableService<City::CustomerSystem::IPickSystem>::Instance(), city.picks);
}

TEST(PickSystem, OnlyTheActivePointStartsThePickUp) {
    PickWorld city;
    CustomerPoint* other = nullptr;
    for (CustomerPoint* point : city.picks->LivePoints())
        if (point != city.Target()) other = point;
    other->Signal(City::Car::SignalVisit{});
    EXPECT_FALSE(city.car->locked);
    EXPECT_EQ(city.CustomerAnimator().CurrentState(), "Idle");

    city.VisitTarget();
    EXPECT_TRUE(city.car->locked);
    EXPECT_EQ(city.CustomerAnimator().CurrentState(), "Greeting");
    EXPECT_FALSE(city.customer->ArrowVisible().Value());
}

TEST(PickSystem, ATimedRideFromPickUpToTheNextPickUp) {
    PickWorld city(kTimeRide);
    CustomerPoint* pick = city.Target();
    city.Board();
    EXPECT_FALSE(city.car->locked);
    EXPECT_TRUE(city.car->passenger.Value());
    EXPECT_FALSE(city.CustomerShown());
    CustomerPoint* drop = city.Target();
    ASSERT_NE(drop, pick);
    EXPECT_GE(glm::distance(drop->GetTransform().Position(), pick->GetTransform().Position()), city.picks->minDistance);
    EXPECT_EQ(city.ShownPoints(), std::vector<CustomerPoint*>{drop});
    EXPECT_TRUE(drop->ParticleColor().Value() == drop->dropColor);
    EXPECT_EQ(city.compass.Target().Get(), &drop->GetTransform());
    EXPECT_EQ(city.ui->message.Value(), "请快速行驶");
    EXPECT_TRUE(city.ui->timerVisible.Value());
    EXPECT_FALSE(city.ui->barVisible.Value());
    EXPECT_EQ(city.ui->timer.Value().substr(0, 3), "00:");

    testing_support::LogCapture log;
    const int32_t balanceBefore = city.balance.Observable().Value();
    city.VisitTarget();
    EXPECT_EQ(city.rating.Rating().Value(), 11);
    EXPECT_TRUE(city.car->locked);
    city.w.RunFor(0.45);
    EXPECT_EQ(city.balance.Observable().Value(), balanceBefore);
    city.w.RunFor(0.1);
    EXPECT_EQ(city.balance.Observable().Value(), balanceBefore + 100);
    EXPECT_FALSE(city.car->passenger.Value());
    EXPECT_TRUE(city.CustomerShown());
    EXPECT_EQ(city.CustomerAnimator().CurrentState(), "Happy");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "win"), 1);

    city.w.RunFor(1.0);
    EXPECT_EQ(city.car->labels, std::vector<int32_t>{100});
    ASSERT_EQ(city.coins->flights.size(), 1u);
    EXPECT_EQ(city.coins->flights[0].from, &city.customer->GetTransform());
    EXPECT_EQ(city.coins->flights[0].to, &city.car->GetTransform());
    EXPECT_EQ(city.coins->flights[0].amount, 100);
    EXPECT_TRUE(city.In<SPickSystemWaitDrop>());

    city.w.RunFor(1.05);
    EXPECT_TRUE(city.In<SPickSystemWaitPick>());
    EXPECT_FALSE(city.car->locked);
    EXPECT_FALSE(city.ui->timerVisible.Value());
    EXPECT_EQ(city.ui->message.Value(), "");
    EXPECT_NE(city.Target(), drop);
    EXPECT_EQ(city.ShownPoints(), std::vector<CustomerPoint*>{city.Target()});
    EXPECT_TRUE(city.CustomerShown());
    EXPECT_EQ(city.customer->GetTransform().Position(), city.Target()->GetTransform().Position());
}

}  // namespace
}  // namespace pick_testing
