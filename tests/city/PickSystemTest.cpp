/*
 * Plays rides through the pick system and checks what they leave in the car, the customer, the
 * city interface, the balance and the rating. The loop goes from SPickSystemWaitPick to
 * SPickSystemWaitDrop and back, and Pause parks it in SPickSystemHold. Tests pass PickWorld a
 * piece of JSON with the tuning they need, then drive the loop with Board and Arrive for the
 * halves of a ride, or with VisitTarget and RunFor when the moments in between matter. Later tests
 * interrupt the loop or take away parts it works with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "PickWorld.h"
#include "city/car/ModelPlayerCar.h"
#include "city/ridecount/ServiceRideCounter.h"
#include "economy/data/LevelEntry.h"
#include "engine/resources/ResourceStore.h"
#include "engine/time/ManualClock.h"
#include "support/LogCapture.h"

namespace pick_testing {
namespace {

using City::CustomerSystem::CustomerMode;
using City::CustomerSystem::SPickSystemHold;
using City::CustomerSystem::SPickSystemWaitDrop;
using City::CustomerSystem::SPickSystemWaitPick;

// Giving one kind the whole weight makes the ride kind certain whatever number is rolled. The
// texts have no braces, so a test can append further settings to them after a comma.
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
    // The signal goes straight to the point, as a car's visit would, without needing a body in its
    // trigger volume.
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
    // Board takes the ride through the whole pick-up, so the active point afterwards is the drop
    // point.
    city.Board();
    EXPECT_FALSE(city.car->locked);
    EXPECT_TRUE(city.car->passenger.Value());
    EXPECT_FALSE(city.CustomerShown());
    CustomerPoint* drop = city.Target();
    ASSERT_NE(drop, pick);
    EXPECT_GE(glm::distance(drop->GetTransform().Position(), pick->GetTransform().Position()),
              city.picks->minDistance);
    EXPECT_EQ(city.ShownPoints(), std::vector<CustomerPoint*>{drop});
    EXPECT_TRUE(drop->ParticleColor().Value() == drop->dropColor);
    EXPECT_EQ(city.compass.Target().Get(), &drop->GetTransform());
    EXPECT_EQ(city.ui->message.Value(), "请快速行驶");
    EXPECT_TRUE(city.ui->timerVisible.Value());
    EXPECT_FALSE(city.ui->barVisible.Value());
    // The seconds are left out of the comparison because the countdown is already running.
    EXPECT_EQ(city.ui->timer.Value().substr(0, 3), "00:");

    testing_support::LogCapture log;
    const int32_t balanceBefore = city.balance.Observable().Value();
    city.VisitTarget();
    // Grading happens within the visit itself, while the fare follows about half a second later.
    // That is why the rating has changed here and the balance has not.
    EXPECT_EQ(city.rating.Rating().Value(), 11);
    EXPECT_TRUE(city.car->locked);
    // The two steps bracket the payment: nothing has been paid after 0.45 s, and the 100 has
    // arrived after 0.55 s.
    city.w.RunFor(0.45);
    EXPECT_EQ(city.balance.Observable().Value(), balanceBefore);
    city.w.RunFor(0.1);
    EXPECT_EQ(city.balance.Observable().Value(), balanceBefore + 100);
    EXPECT_FALSE(city.car->passenger.Value());
    EXPECT_TRUE(city.CustomerShown());
    EXPECT_EQ(city.CustomerAnimator().CurrentState(), "Happy");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "win"), 1);

    // By 1.55 s after the visit the fare label and the coin flight have appeared, but the customer
    // is still leaving, so the loop has not turned over yet.
    city.w.RunFor(1.0);
    EXPECT_EQ(city.car->labels, std::vector<int32_t>{100});
    ASSERT_EQ(city.coins->flights.size(), 1u);
    EXPECT_EQ(city.coins->flights[0].from, &city.customer->GetTransform());
    EXPECT_EQ(city.coins->flights[0].to, &city.car->GetTransform());
    EXPECT_EQ(city.coins->flights[0].amount, 100);
    EXPECT_TRUE(city.In<SPickSystemWaitDrop>());

    // This brings the time since the visit to 2.6 s, enough for the ending to finish and the next
    // customer to be placed.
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

TEST(PickSystem, TheCountdownTicksAtOnceAndEveryTenthOfASecondOfRealTime) {
    PickWorld city(std::string(kTimeRide) + R"(, "timeout": 75.6)");
    city.Board();
    // The ride began a moment ago and its first tick came at once: 75.6 - 0.1 shows as 01:15.
    EXPECT_EQ(city.ui->timer.Value(), "01:15");
    const auto* ride = city.Current<SPickSystemWaitDrop>();
    ASSERT_NE(ride, nullptr);
    const float before = ride->TimeLeft();
    city.w.RunFor(1.0);
    // The clock moves in steps of a tenth, so a tick may fall just inside or just outside the
    // measured second. The tolerance of 0.15 covers one such tick.
    EXPECT_NEAR(before - ride->TimeLeft(), 1.0f, 0.15f);
    // It runs on real time: a stopped game clock does not stop it.
    city.w.world.GetTime().SetTimeScale(0.0f);
    // The difference is still taken from the first reading, so two seconds are expected here.
    city.w.RunFor(1.0);
    EXPECT_NEAR(before - ride->TimeLeft(), 2.0f, 0.15f);
}

TEST(PickSystem, ATimedRideArrivingWithAFractionOfASecondLeftSucceeds) {
    // 0.35 s: ticks leave 0.25, 0.15 and 0.05; the counter already reads 00:00.
    PickWorld city(std::string(kTimeRide) + R"(, "timeout": 0.35)");
    city.Board();
    // This covers the immediate tick and the ones at 0.1 and 0.2 s, but not the one at 0.3 s,
    // which would end the time. The 0.05 s left is 50 ms, which shows as no whole seconds.
    city.w.RunFor(0.22);
    EXPECT_EQ(city.ui->timer.Value(), "00:00");
    const int32_t balance = city.balance.Observable().Value();
    city.Arrive();
    EXPECT_EQ(city.rating.Rating().Value(), 11);
    EXPECT_EQ(city.balance.Observable().Value(), balance + 100);
    EXPECT_EQ(city.car->taskFails, 0);  // the countdown's last tick after grading fails nothing
}

TEST(PickSystem, ATimedRideThatRunsOutFailsOnceAndPaysTheLosersFare) {
    PickWorld city(std::string(kTimeRide) + R"(, "timeout": 0.5)");
    city.Board();
    // With 0.5 s to start with, the ticks up to 0.3 s leave about 0.1 s, so the ride is still
    // open. The next 0.3 s take it past the end.
    city.w.RunFor(0.3);
    EXPECT_EQ(city.car->taskFails, 0);
    city.w.RunFor(0.3);
    EXPECT_EQ(city.car->taskFails, 1);
    // Waiting on shows that a countdown which has run out does not report the failure again.
    city.w.RunFor(2.0);
    EXPECT_EQ(city.car->taskFails, 1);
    EXPECT_EQ(city.ui->timer.Value(), "00:00");

    testing_support::LogCapture log;
    const int32_t balance = city.balance.Observable().Value();
    bool lost = false;
    // The listener is added before the visit so that it hears the change made when the customer
    // gets out.
    city.customer->LoseFx().Listeners().Add([&](const bool& value) { lost = value; });
    city.VisitTarget();
    EXPECT_EQ(city.rating.Rating().Value(), 9);
    city.w.RunFor(0.6);
    EXPECT_EQ(city.CustomerAnimator().CurrentState(), "Sad");
    EXPECT_TRUE(lost);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "lose"), 1);
    EXPECT_EQ(city.balance.Observable().Value(), balance + 10);
    city.w.RunFor(1.0);
    EXPECT_EQ(city.car->labels, std::vector<int32_t>{10});
}

TEST(PickSystem, ACarefulRideWatchesTheDamageBarAndFailsAtTheAllowedDamage) {
    // The bar is 1 minus the change in health divided by the allowed damage of 10, so 95 gives 0.5
    // and 90.5 gives 0.05. It is not held at zero: 70 gives 1 - 30 / 10 = -2. Health of 110 also
    // empties it, as a repair counts like damage. An empty bar means one reported failure, a lower
    // rating and the smaller fare.
    const struct {
        float health;
        float bar;
        int fails;
        int32_t rating;
        int32_t fare;
    } cases[] = {
        {100.0f, 1.0f, 0, 11, 100}, {95.0f, 0.5f, 0, 11, 100}, {90.5f, 0.05f, 0, 11, 100},
        {90.0f, 0.0f, 1, 9, 10},    {70.0f, -2.0f, 1, 9, 10},  {110.0f, 0.0f, 1, 9, 10},
    };
    for (const auto& c : cases) {
        PickWorld city(kSafeRide);
        city.Board();
        EXPECT_EQ(city.ui->message.Value(), "请安全行驶");
        EXPECT_TRUE(city.ui->barVisible.Value());
        EXPECT_FALSE(city.ui->timerVisible.Value());
        // Health is changed after boarding because the ride measures the change from the value it
        // began with.
        city.garage.Gear().SetValue(c.health);
        city.w.RunFor(0.5);
        EXPECT_NEAR(city.ui->bar.Value(), c.bar, 1e-4f) << c.health;
        EXPECT_EQ(city.car->taskFails, c.fails) << c.health;
        const int32_t balance = city.balance.Observable().Value();
        city.Arrive();
        EXPECT_EQ(city.rating.Rating().Value(), c.rating) << c.health;
        EXPECT_EQ(city.balance.Observable().Value(), balance + c.fare) << c.health;
        EXPECT_FALSE(city.ui->barVisible.Value());
    }
}

// The allowance each shipped town authors for a careful ride, read from its pick system.
float AuthoredAllowance(engine::World& world, const std::string& town) {
    // Looks at the components of the prefab's direct children and takes the first PickSystem. A
    // missing file, component or setting gives -1, which the caller's check for a positive
    // allowance turns into a clear failure.
    const nlohmann::json* file = world.Resources().GetJson("prefabs/" + town);
    if (!file) return -1.0f;
    for (const auto& child : file->value("children", nlohmann::json::array()))
        for (const auto& component : child.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "PickSystem") return component.value("maxDamage", -1.0f);
    return -1.0f;
}

// In every shipped town a careful ride survives two wall hits (of the car's own damage) and is
// lost on the third, with the care bar showing each hit plainly.
TEST(PickSystem, InEveryShippedTownACarefulRideIsLostOnTheThirdWallHit) {
    // The damage of one hit is read from a default car model, so the test follows along when that
    // value is retuned.
    const float hit = City::Car::ModelPlayerCar().collisionDamage;
    for (const char* town : {"city_tutorial", "city_1", "city_2", "city_3"}) {
        SCOPED_TRACE(town);
        engine::ManualClock clock;
        engine::World files(clock);
        // CABYARD_DATA has to name the data folder in the environment of the test run.
        files.Resources().SetDataFolder(std::getenv("CABYARD_DATA"));
        const float allowance = AuthoredAllowance(files, town);
        ASSERT_GT(allowance, 0.0f) << "no careful-ride allowance authored";
        PickWorld city(std::string(kSafeRide) + ", \"maxDamage\": " + std::to_string(allowance));
        city.Board();
        // Passing at two hits and failing at three means the allowance is more than twice and at
        // most three times the damage of a hit. Tuning either value has to keep that relation.
        for (int hits = 1; hits <= 3; ++hits) {
            city.garage.Gear().SetValue(city.garage.Gear().Value() - hit);
            city.w.RunFor(0.5);
            EXPECT_EQ(city.car->taskFails, hits < 3 ? 0 : 1) << hits << " hits";
            // One hit uses between a third and a half of such an allowance, which leaves the bar
            // between 0.5 and about 0.67, so 0.7 is a limit with a little room.
            if (hits == 1) {
                EXPECT_LT(city.ui->bar.Value(), 0.7f) << "one hit shows on the care bar";
            }
        }
        const int32_t rating = city.rating.Rating().Value();
        city.Arrive();
        EXPECT_LT(city.rating.Rating().Value(), rating) << "the ride was lost";
    }
}

TEST(PickSystem, AFreeRideAlwaysPaysTheCommonFareAndTheReward) {
    PickWorld city(kFreeRide);
    city.Board();
    EXPECT_EQ(city.ui->message.Value(), "放心行驶");
    EXPECT_FALSE(city.ui->barVisible.Value());
    EXPECT_FALSE(city.ui->timerVisible.Value());
    // A loss of this size would fail a careful ride many times over, and the 40 s that follow are
    // longer than the default timeout of 30 s. A free ride has to ignore both.
    city.garage.Gear().SetValue(10.0f);
    city.w.RunFor(40.0, 0.25);
    EXPECT_EQ(city.car->taskFails, 0);
    const int32_t balance = city.balance.Observable().Value();
    city.Arrive();
    EXPECT_EQ(city.rating.Rating().Value(), 11);
    EXPECT_EQ(city.balance.Observable().Value(), balance + 50);
}

TEST(PickSystem, PauseAndUnpauseCommandsFreezeAndResumeTheCountdown) {
    PickWorld city(kTimeRide);
    city.Board();
    const auto* ride = city.Current<SPickSystemWaitDrop>();
    ASSERT_NE(ride, nullptr);
    // The text command stops the countdown but leaves the ride in place, so `ride` can still be
    // read. The Pause method is a different thing: it leaves the ride and enters SPickSystemHold.
    city.picks->Signal(std::string("pause"));
    const float frozen = ride->TimeLeft();
    const std::string shown = city.ui->timer.Value();
    city.w.RunFor(3.0);
    EXPECT_EQ(ride->TimeLeft(), frozen);
    EXPECT_EQ(city.ui->timer.Value(), shown);
    city.picks->Signal(std::string("unpause"));
    city.w.RunFor(1.0);
    // Asks for 0.8 s and not the full second, since ticks near either end may fall outside the
    // measured time.
    EXPECT_LT(ride->TimeLeft(), frozen - 0.8f);
}

TEST(PickSystem, ResetWhileWaitingChangesNothingAndDuringARideStartsANewPickUp) {
    PickWorld city(kTimeRide);
    CustomerPoint* waiting = city.Target();
    // Init is a no-op while a customer waits: the same point stays active and no new one is drawn.
    city.picks->Init();
    EXPECT_TRUE(city.In<SPickSystemWaitPick>());
    EXPECT_EQ(city.Target(), waiting);
    EXPECT_TRUE(city.CustomerShown());

    city.Board();
    CustomerPoint* drop = city.Target();
    // During a ride Init drops it: the passenger is out, the interface is cleared and a new pick
    // point is chosen, which may not be the drop point just given up.
    city.picks->Init();
    EXPECT_TRUE(city.In<SPickSystemWaitPick>());
    EXPECT_FALSE(city.car->passenger.Value());
    EXPECT_FALSE(city.ui->timerVisible.Value());
    EXPECT_EQ(city.ui->message.Value(), "");
    EXPECT_NE(city.Target(), drop);
    EXPECT_EQ(city.ShownPoints(), std::vector<CustomerPoint*>{city.Target()});
    EXPECT_TRUE(city.CustomerShown());
}

TEST(PickSystem, PauseHoldsTheLoopWithNothingShownUntilUnpauseStartsItAgain) {
    PickWorld city;
    city.picks->Unpause();  // without a Pause first: nothing happens
    EXPECT_TRUE(city.In<SPickSystemWaitPick>());
    city.picks->Pause();
    EXPECT_TRUE(city.In<SPickSystemHold>());
    // The waiting customer's point is hidden as well, so a held loop offers nothing to drive to.
    EXPECT_TRUE(city.ShownPoints().empty());
    city.Point(0).Signal(City::Car::SignalVisit{});  // a visit while held is ignored
    EXPECT_FALSE(city.car->locked);
    city.picks->Init();
    EXPECT_TRUE(city.In<SPickSystemWaitPick>());  // Init restarts a held loop
    city.picks->Pause();
    city.picks->Unpause();
    EXPECT_FALSE(city.picks->paused);
    EXPECT_TRUE(city.In<SPickSystemWaitPick>());
    EXPECT_EQ(city.ShownPoints().size(), 1u);
}

TEST(PickSystem, ATutorialRideGoesFromTheFirstPointToTheLastAndReportsBothEnds) {
    PickWorld city(R"("isTutorial": true)");
    // The recorder is added before boarding so that it receives the pick event as well as the drop
    // event.
    auto& tutorial = city.w.Object("Services").AddComponent<RecordingTutorial>();
    EXPECT_EQ(city.Target(), &city.Point(0));
    city.Board();
    EXPECT_EQ(city.Target(), &city.Point(2));
    EXPECT_EQ(tutorial.events,
              std::vector<Tutorial::TutorialEventType>{Tutorial::TutorialEventType::CustomerPick});
    city.Arrive();
    EXPECT_EQ(tutorial.events,
              (std::vector<Tutorial::TutorialEventType>{Tutorial::TutorialEventType::CustomerPick,
                                                        Tutorial::TutorialEventType::CustomerDrop}));
    // The next tutorial ride starts at the first point again, although the last one ended at the
    // far end.
    EXPECT_EQ(city.Target(), &city.Point(0));
}

TEST(PickSystem, EveryFinishedRideIsCountedAndStored) {
    PickWorld city;
    auto& counter = city.w.world.CreateObject("Rides").AddComponent<City::RideCounter::ServiceRideCounter>();
    Core::LevelLoader::LevelEntry level;
    level.rideTarget = 2;
    // The counter takes its target from the level, so Init comes before the first ride. With a
    // target of 2 it is complete after the second pass of the loop.
    counter.Init(level);
    for (int ride = 1; ride <= 2; ++ride) {
        city.Board();
        // Boarding alone does not count: the number goes up when the ride has ended, and the
        // stored value follows it.
        EXPECT_EQ(counter.Count().Value(), ride - 1);
        city.Arrive();
        EXPECT_EQ(counter.Count().Value(), ride);
        EXPECT_EQ(city.w.prefs.GetInt("__ride_counter", -1), ride);
    }
    EXPECT_TRUE(counter.Complete());
}

TEST(PickSystem, WithoutARideCounterTheRideEndsAllTheSameWithAWarning) {
    PickWorld city;
    city.Board();
    // Starting the capture after boarding limits the count below to what the end of the ride logs.
    testing_support::LogCapture log;
    city.Arrive();
    EXPECT_TRUE(city.In<SPickSystemWaitPick>());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No ObservableService<City.RideCounter.IRideCount>"), 1);
}

TEST(PickSystem, TheCarRollingBackIntoAPointCountsOnce) {
    PickWorld city(kFreeRide);
    city.VisitTarget();
    city.w.RunFor(1.0);
    city.VisitTarget();  // still greeting: the boarding is not started again
    EXPECT_EQ(city.CustomerAnimator().CurrentState(), "Greeting");
    // Boarding lasts as long as greeting, walk and jump together. One second has already run, so
    // taking off 0.9 stops a tenth of a second after the end. Had the second visit restarted the
    // greeting, the ride would not have begun by now.
    city.w.RunFor(ZCustomer::kGreetingSeconds + ZCustomer::kWalkSeconds + ZCustomer::kJumpSeconds - 0.9);
    ASSERT_TRUE(city.In<SPickSystemWaitDrop>());

    const int32_t balance = city.balance.Observable().Value();
    // The three visits fall at 0, 0.2 and 0.7 s, so one comes before the payment at about half a
    // second and one after it. Together they may bring one rating step, one fare and one label.
    city.VisitTarget();
    city.w.RunFor(0.2);
    city.VisitTarget();
    city.w.RunFor(0.5);
    city.VisitTarget();
    city.w.RunFor(2.5);
    EXPECT_EQ(city.rating.Rating().Value(), 11);
    EXPECT_EQ(city.balance.Observable().Value(), balance + 50);
    EXPECT_EQ(city.car->labels.size(), 1u);
}

TEST(PickSystem, ARideResetBetweenGradingAndPaymentIsPaidOnceAndTheNextCustomerStaysInView) {
    PickWorld city(kFreeRide);
    city.Board();
    const int32_t balance = city.balance.Observable().Value();
    city.VisitTarget();
    // At 0.2 s the ride is graded but not yet paid, so Init has to settle the fare while leaving
    // the ride.
    city.w.RunFor(0.2);
    city.picks->Init();  // the recharge offer was declined: the drive ends
    EXPECT_EQ(city.balance.Observable().Value(), balance + 50);
    EXPECT_FALSE(city.car->passenger.Value());
    EXPECT_TRUE(city.In<SPickSystemWaitPick>());
    CustomerPoint* next = city.Target();
    // Long enough for the whole ending of a ride. A step left over from the old one would show up
    // here as a second payment, or as the new customer being hidden or moved.
    city.w.RunFor(3.0);
    EXPECT_EQ(city.balance.Observable().Value(), balance + 50);
    EXPECT_TRUE(city.CustomerShown());
    EXPECT_TRUE(city.customer->ArrowVisible().Value());
    EXPECT_EQ(city.customer->GetTransform().Position(), next->GetTransform().Position());
    EXPECT_TRUE(city.In<SPickSystemWaitPick>());
}

TEST(PickSystem, AHeldRideLeavesNoClockRunning) {
    PickWorld city(kTimeRide);
    city.Board();
    city.picks->Pause();
    EXPECT_FALSE(city.ui->timerVisible.Value());
    const std::string shown = city.ui->timer.Value();
    // A minute is twice the default timeout, so a countdown still running would have changed the
    // text and reported a failure.
    city.w.RunFor(60.0, 0.5);
    EXPECT_EQ(city.ui->timer.Value(), shown);
    EXPECT_EQ(city.car->taskFails, 0);
}

TEST(PickSystem, LeavingTheCityMidRideLeavesNothingBehind) {
    const double moments[] = {0.0, 0.2, 0.8, 1.7};  // riding, paying, reacting, walking off
    for (const double moment : moments) {
        PickWorld city(kTimeRide);
        city.Board();
        // At moment 0 the drop point is not visited, so the city goes away with the countdown
        // still running.
        if (moment > 0.0) {
            city.VisitTarget();
            city.w.RunFor(moment);
        }
        // Read after the chosen moment, because by 0.8 s the fare has rightly been paid. What
        // matters is that nothing is added after the city is gone.
        const int32_t balance = city.balance.Observable().Value();
        const int fails = city.car->taskFails;
        city.city->Destroy();
        city.w.Frame();
        EXPECT_EQ(ObservableService<City::CustomerSystem::IPickSystem>::Instance(), nullptr);
        // Runs past the default timeout, so delayed steps and the countdown would have had time to
        // act.
        city.w.RunFor(40.0, 0.25);
        EXPECT_EQ(city.balance.Observable().Value(), balance) << moment;
        EXPECT_EQ(fails, 0);
    }
}

TEST(PickSystem, TheCityInterfaceCanBeMissing) {
    PickWorld city(kTimeRide);
    city.ui->GetObject().Destroy();
    // The frame lets the destruction take effect before the ride starts.
    city.w.Frame();
    city.Board();
    // Message and timer state are read from the pick system itself, which keeps them up to date
    // with no interface listening.
    EXPECT_EQ(city.picks->CustomerMessage().Value(), "请快速行驶");
    EXPECT_TRUE(city.picks->TimerVisible().Value());
    city.Arrive();
    EXPECT_TRUE(city.In<SPickSystemWaitPick>());
}

TEST(PickSystem, BrokenTuningIsNamedAndReplacedByTheDefault) {
    // The settings are checked while the city loads, so the capture has to come first.
    testing_support::LogCapture log;
    PickWorld city(R"("maxDamage": 0, "timeout": -3)");
    EXPECT_TRUE(
        log.Contains("PickSystem on City/Picks: maxDamage must be a positive number, not 0; using 10"))
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
    // Zero is refused for maxDamage, but the rule for timeout is only that it is not negative.
    EXPECT_TRUE(log.Contains("timeout must be a non-negative number"));
    EXPECT_EQ(city.picks->maxDamage, 10.0f);
    EXPECT_EQ(city.picks->timeout, 30.0f);
}

TEST(PickSystem, ASceneWithOnePointStillRunsRidesAndSaysWhy) {
    testing_support::LogCapture log;
    // The second argument limits the scene to one point, so pick and drop have to be the same.
    PickWorld city(kFreeRide, 1);
    EXPECT_EQ(city.Target(), &city.Point(0));
    city.Board();
    EXPECT_EQ(city.Target(), &city.Point(0));
    EXPECT_TRUE(log.Contains("no CustomerPoint lies 1 or more from the pick point"));
}

TEST(PickSystem, PointsTooCloseTogetherAreNeverAPickAndDropPair) {
    PickWorld city(R"("minDistance": 5)", 4);
    // Several rides in a row test the distance rule from different pick points, along with the
    // rule that the next pick is not the last drop.
    for (int ride = 0; ride < 6; ++ride) {
        CustomerPoint* pick = city.Target();
        city.Board();
        CustomerPoint* drop = city.Target();
        EXPECT_GE(glm::distance(drop->GetTransform().Position(), pick->GetTransform().Position()), 5.0f);
        city.Arrive();
        EXPECT_NE(city.Target(), drop);
    }
}

TEST(PickSystem, WithoutACustomerFigureRidesStillStartAndEndAndTheCarIsNeverLeftLocked) {
    testing_support::LogCapture log;
    PickWorld city(kFreeRide);
    // The figure is removed after the pick system has started, so the start-up message about a
    // missing customer is not expected in this part.
    city.customer->GetObject().Destroy();
    city.w.Frame();
    city.VisitTarget();
    // Without a figure there is no greeting, walk or jump to wait for: the visit starts the ride
    // at once and the car is free again.
    EXPECT_TRUE(city.In<SPickSystemWaitDrop>());
    EXPECT_FALSE(city.car->locked);
    const int32_t balance = city.balance.Observable().Value();
    city.VisitTarget();
    EXPECT_TRUE(city.car->locked);
    // Just enough for the payment delay of about half a second. There is no reaction or walk to
    // follow, so the next pick-up is already waiting.
    city.w.RunFor(0.6);
    EXPECT_TRUE(city.In<SPickSystemWaitPick>());
    EXPECT_FALSE(city.car->locked);
    EXPECT_EQ(city.balance.Observable().Value(), balance + 50);

    // Held between grading and payment: the fare is paid on the way into the hold, which stands.
    city.Board();
    city.VisitTarget();
    city.picks->Pause();
    EXPECT_TRUE(city.In<SPickSystemHold>());
    // The balance was noted before the first ride, so 100 is the two free fares of 50.
    EXPECT_EQ(city.balance.Observable().Value(), balance + 100);
    EXPECT_FALSE(city.car->locked);

    // A pick system that never had one says so when it starts.
    EXPECT_FALSE(log.Contains("no ZCustomer"));
    city.w.Spawn(R"({"name": "Bare", "components": [{"type": "PickSystem"}]})", "bare_picks");
    city.w.Frame();
    EXPECT_TRUE(log.Contains("PickSystem on Bare: no ZCustomer under it"));
}

}  // namespace
}  // namespace pick_testing
