/*
 * Drives the running game by signals from the garage and checks which state, scene and level each
 * one leads to. A test fills the store, boots, sends a signal and looks at once for what happens
 * inside the call, then runs frames for what a load needs time to finish. A chosen car leads
 * through city loading into city play, the "garage" zone with an accepted popup leads back, and
 * "dialog_win" steps the level in garage play. A purchase or a hire can also step the level,
 * through the rating it adds. Time passes only in Run, so minutes of adverts cost no waiting.
 */
#include <climits>

#include "economy/data/VehicleData.h"
#include "game/states/SGameCityLoad.h"
#include "game/states/SGameGarageLoad.h"
#include "game/states/SGameLevelStep.h"
#include "tests/game/FlowFixture.h"

namespace game_tests {
namespace {

using namespace Core::Game;

TEST_F(FlowTest, AChosenCarStartsTheDriveInTheCityOfTheLevel) {
    StartInGarage(1);
    game.Send(Garage::SignalSelectCar(*game.Garage().ListVehicle()[0]));
    // The state has already changed when Send returns, so the loading state, the hidden garage and
    // the splash text must be checked before a frame runs. The 0.35 seconds below are seven frames
    // of 0.05, enough for the load to end in play.
    EXPECT_TRUE(game.In<SGameCityLoad>());
    EXPECT_FALSE(game.Find<TestGarageUI>()->visible);
    EXPECT_EQ(game.Find<Core::UI::ModelSplashscreen>()->Message.Value(), "LOADING");
    game.Run(0.35);
    EXPECT_TRUE(game.In<SGameCityPlay>());
    EXPECT_EQ(game.CountObjectsWith("Garage"), 0);
    EXPECT_EQ(game.CountObjectsWith("City"), 1);
    EXPECT_TRUE(game.Find<TestCityUI>()->visible);
    EXPECT_EQ(game.Find<TestCityPlayer>()->respawns, 1);
}

TEST_F(FlowTest, AnInterstitialComesEverySixtySecondsOfRealTimeInTheGarage) {
    StartInGarage(1);
    auto& ads = *game.Find<TestAds>();
    // The minute counts from entering garage play, which happens within the 1.5 seconds that
    // StartInGarage runs. After 59 more seconds it is not yet up, after 60.5 it is.
    game.Run(59.0, 0.5);
    EXPECT_EQ(ads.interstitials, 0);
    game.Run(1.5, 0.5);
    EXPECT_EQ(ads.interstitials, 1);
    game.world.GetTime().SetTimeScale(0.0f);  // a paused game still shows them
    game.Run(60.0, 0.5);
    EXPECT_EQ(ads.interstitials, 2);
}

TEST_F(FlowTest, LeavingTheGarageStopsTheAdvertsAndComingBackStartsANewMinute) {
    StartInGarage(1);
    auto& ads = *game.Find<TestAds>();
    game.Run(40.0, 0.5);
    game.Send(Garage::SignalSelectCar(*game.Garage().ListVehicle()[0]));
    game.Run(0.5);
    game.Send(City::SignalTriggerZone{"garage"});
    game.Send(Core::UI::PopupResponse::Accept);
    game.Run(0.5);
    ASSERT_TRUE(game.In<SGameGaragePlay>());
    // Time in the garage now adds up to 90 seconds, 40 before the drive and 50 after it, yet no
    // advert is due because the count began again on the return. Eleven more seconds take the new
    // count past 60.
    game.Run(50.0, 0.5);
    EXPECT_EQ(ads.interstitials, 0);
    game.Run(11.0, 0.5);
    EXPECT_EQ(ads.interstitials, 1);
}

TEST_F(FlowTest, UninstallingInTheGarageStopsItsAdverts) {
    StartInGarage(1);
    auto& ads = *game.Find<TestAds>();
    Core::Game::Initializer::UninstallModules();
    game.Run(61.0, 0.5);
    EXPECT_EQ(ads.interstitials, 0);
}

TEST_F(FlowTest, ALevelStepResetsTheStaffAndOpensTheNextGarage) {
    StartInGarage(1);
    auto& idle = game.Idle();
    game.Balance().Observable().SetValue(500);
    ASSERT_TRUE(idle.Driver().Hire());
    ASSERT_TRUE(idle.Dispatcher().Hire());
    ASSERT_TRUE(game.Garage().Mechanic().Hire());
    ASSERT_TRUE(idle.Cashier().Upgrade());
    ASSERT_TRUE(game.Garage().Parking().Upgrade());
    // A fixed sum after the spending keeps the coin check below independent of what the hires and
    // upgrades cost.
    game.Balance().Observable().SetValue(321);

    game.Send(std::string("dialog_win"));
    EXPECT_TRUE(game.In<SGameGarageLoad>());
    EXPECT_EQ(game.Game().CurLevel().Value(), 2);
    EXPECT_EQ(idle.Driver().Count().Value(), 0);
    EXPECT_EQ(idle.Dispatcher().Count().Value(), 0);
    EXPECT_EQ(game.Garage().Mechanic().Count().Value(), 0);
    EXPECT_EQ(idle.Cashier().Level().Value(), 0);
    EXPECT_EQ(idle.Cashier().LastCash().Value(), 0);
    EXPECT_EQ(idle.Cashier().LastTicks().Value(), 0);
    EXPECT_EQ(idle.Cashier().PendingCash(), 0);
    EXPECT_EQ(game.Rating().Rating().Value(), 0);
    EXPECT_EQ(Coins(), 321);                                // coins carry over
    EXPECT_EQ(game.Garage().Parking().Level().Value(), 1);  // and so does the parking lot
    game.Run(0.35);
    EXPECT_TRUE(game.In<SGameGaragePlay>());
    EXPECT_EQ(game.CountObjectsWith("Garage 2"), 1);
    EXPECT_FALSE(game.Rating().LevelComplete().Value());
}

TEST_F(FlowTest, ARideQuotaMetAndTheGoalCarBoughtCompleteTheLevelOnce) {
    StartInGarage(2);
    auto* counter = game.Find<TestRideCounter>();
    // The list is copied because the level steps inside the purchase further down, and the goal
    // car must stay reachable after the garage has been given the next level's cars.
    const auto cars = game.Garage().ListVehicle();
    const Core::Garage::VehicleData& goal = *cars.back();  // test_goal: 150 coins, rating 10
    game.Balance().Observable().SetValue(1000);
    // The exit stand: only once the quota is met does it sell the goal car and complete the level.
    auto pressRace = [&] {
        // The quota is tested before the purchase, so the first press fails without spending any
        // of the 1000 coins.
        if (!counter->Complete()) return false;
        if (!goal.Purchase()) return false;
        game.Send(std::string("dialog_win"));
        return true;
    };
    EXPECT_FALSE(pressRace());
    for (int i = 0; i < Level().rideTarget; ++i) counter->Increase();
    ASSERT_TRUE(counter->Complete());
    // The goal car's own rating completes the level too: the rating's "dialog_win" steps the
    // level inside the purchase, and the stand's own one finds the garage loading and is dropped.
    game.Rating().Rating().SetValue(static_cast<int32_t>(Level().ratingTarget) - 5);
    // The rating stands 5 short and the car adds 10, which passes the target. Only one of the two
    // wins may count: level 2 becomes 3, not 4, and 1000 coins less 150 leave 850.
    EXPECT_TRUE(pressRace());
    EXPECT_TRUE(game.In<SGameGarageLoad>());
    EXPECT_EQ(game.Game().CurLevel().Value(), 3);
    EXPECT_EQ(Coins(), 850);
    EXPECT_TRUE(goal.State.Value().unlocked);
    game.Run(0.35);
    EXPECT_TRUE(game.In<SGameGaragePlay>());
}

TEST_F(FlowTest, AHireThatCompletesTheLevelStartsTheNextWithThatWorker) {
    StartInGarage(1);
    game.Balance().Observable().SetValue(100);
    game.Rating().Rating().SetValue(static_cast<int32_t>(Level().ratingTarget) - 1);
    // The step resets the staff in the middle of this call, so the worker has to be counted after
    // the reset to show as 1 below. The clock does not move in between, which lets LastTicks be
    // compared exactly.
    ASSERT_TRUE(game.Idle().Driver().Hire());
    EXPECT_EQ(game.Game().CurLevel().Value(), 2);
    EXPECT_EQ(game.Idle().Driver().Count().Value(), 1);
    EXPECT_EQ(game.Idle().Cashier().LastTicks().Value(), clock.LocalTicks());
}

TEST_F(FlowTest, PastTheLastLevelTheCountGoesOnAndTheLastLevelRepeats) {
    StartInGarage(2);  // the last of the three test levels
    game.Send(std::string("dialog_win"));
    game.Run(0.35);
    ASSERT_TRUE(game.In<SGameGaragePlay>());
    EXPECT_EQ(game.Game().CurLevel().Value(), 3);
    EXPECT_EQ(game.CountObjectsWith("Garage 2"), 1);
    // Comparing addresses shows that both numbers give the very same entry, not an equal copy.
    EXPECT_EQ(&game.Loader().CurLevel(3), &game.Loader().CurLevel(2));
    EXPECT_TRUE(log.Contains("Level 3 is past the last level; playing level 2 again"));
}

// A damaged save holding the largest int in a counter: a level step or a drive keeps it there.
TEST_F(FlowTest, SavedCountersAtTheLargestIntStayThere) {
    // One more than INT_MAX would overflow a signed int, so both counters have to stop there. The
    // values go into the store before the boot, as a real save would be found.
    store.SetInt("TotalRideCount", INT_MAX);
    StartInGarage(INT_MAX);
    game.Send(std::string("dialog_win"));
    game.Run(0.35);
    ASSERT_TRUE(game.In<SGameGaragePlay>());
    EXPECT_EQ(game.Game().CurLevel().Value(), INT_MAX);
    EXPECT_EQ(game.CountObjectsWith("Garage 2"), 1);
    game.Send(Garage::SignalSelectCar(*game.Garage().ListVehicle().front()));
    game.Run(0.35);
    ASSERT_TRUE(game.In<SGameCityPlay>());
    EXPECT_EQ(game.Game().TotalRideCount().Value(), INT_MAX);
}

TEST_F(FlowTest, DialogWinIsIgnoredOutsideGaragePlay) {
    StartDriving(1);
    game.Send(std::string("dialog_win"));
    EXPECT_TRUE(game.In<SGameCityPlay>());
    game.Send(City::SignalTriggerZone{"garage"});
    game.Send(Core::UI::PopupResponse::Accept);
    // Loading has begun when the Accept returns. A frame run here could finish it, and the next
    // win would no longer meet the loading state.
    ASSERT_TRUE(game.In<SGameGarageLoad>());
    game.Send(std::string("dialog_win"));  // still loading
    game.Run(0.35);
    EXPECT_TRUE(game.In<SGameGaragePlay>());
    EXPECT_EQ(game.Game().CurLevel().Value(), 1);
}

// A command the game does not take is refused with a warning before it reaches the state: a
// misspelt win leaves the level as it was.
TEST_F(FlowTest, AnUnknownCommandIsAWarningAndChangesNothing) {
    StartInGarage(1);
    game.Send(std::string("dialog_wn"));
    // The text lists the accepted commands, so a command added to the game's list has to be added
    // here too.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "the game: unknown command \"dialog_wn\" (it takes: dialog_win, gas_empty, "
                        "car_broken, pause, resume, garage, sound)"),
              1);
    EXPECT_TRUE(game.In<SGameGaragePlay>());
    EXPECT_EQ(game.Game().CurLevel().Value(), 1);
}

}  // namespace
}  // namespace game_tests
