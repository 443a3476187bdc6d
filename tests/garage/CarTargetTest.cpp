/*
 * Checks the stand at a level's exit, which sells the goal car and ends the level. A "race" signal
 * needs the ride quota met and the car either owned or affordable; then the car is paid for if
 * need be and "dialog_win" goes to the game, otherwise a toast or a log line tells why not. The
 * tests set the coins and the ride counter first, send the signal, then compare coins, rating, car
 * state and the signals the game received. The goal car is looked up by name in the garage's list
 * and then in the level loader's.
 */
#include <string>

#include "economy/Messages.h"
#include "engine/scene/SceneObject.h"
#include "garage/cars/ModelGarageTarget.h"
#include "presentation/utils/FindObservable.h"
#include "tests/garage/CarFixture.h"

namespace garage_tests {
namespace {

using Garage::Cars::ModelGarageTarget;

const std::string kNotEnoughCoins(Core::Messages::kNotEnoughCoins);

// Counts exact matches, each comparison adding 0 or 1, so that a test can ask about "dialog_win"
// whatever other signals the game received.
int CountOf(const std::vector<std::string>& signals, const std::string& signal) {
    int n = 0;
    for (const auto& s : signals) n += s == signal;
    return n;
}

class CarTargetTest : public CarTest {
protected:
    // Gives back a target that has had its first refresh. The car name and the template must both
    // be set before Frame(), since that is when the target finds its car and makes its display.
    ModelGarageTarget& Target(const std::string& car = "test_sedan") {
        auto& object = world.CreateObject("Exit Target");
        object.GetTransform().SetPosition({-6.0f, 0.0f, 2.0f});
        auto& target = object.AddComponent<ModelGarageTarget>();
        target.data = car;
        target.templateObject = engine::PrefabRef("test_box_car", world.Resources());
        Frame();
        return target;
    }
};

TEST_F(CarTargetTest, ShowsTheGoalCarsPriceAndPlacesItsTemplateUnderTheStand) {
    auto& target = Target();
    EXPECT_EQ(target.Cost.Value(), "300");
    EXPECT_FALSE(target.CanvasVisible.Value());
    EXPECT_FLOAT_EQ(target.Health.Value(), 1.0f);
    ASSERT_NE(target.Display(), nullptr);
    EXPECT_EQ(target.Display()->Parent(), &target.GetObject());
    // The target stands at (-6, 0, 2), so a z of 2.5 shows the display placed relative to it, half
    // a unit along z. At the origin a display placed in world space would look the same.
    const glm::vec3 at = target.Display()->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, -6.0f);
    EXPECT_FLOAT_EQ(at.z, 2.5f);
}

TEST_F(CarTargetTest, WithTheRideQuotaUnmetNothingIsPaidAndTheLevelGoesOn) {
    auto& target = Target();
    // More than the price, so only the quota can hold the sale back.
    SetCoins(1000);
    rides.complete = false;
    target.Signal(std::string("race"));
    ASSERT_EQ(toast.messages.size(), 1u);
    // The text is Chinese for "conditions not met".
    EXPECT_EQ(toast.messages[0], "未达到条件");
    EXPECT_FLOAT_EQ(toast.durations[0], -1.0f);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_FALSE(sedan->State.Value().unlocked);
    EXPECT_EQ(CountOf(carGame->signals, "dialog_win"), 0);
}

TEST_F(CarTargetTest, WithTheQuotaMetButTooFewCoinsTheToastSaysSo) {
    auto& target = Target();
    // One coin short of the price.
    SetCoins(299);
    rides.complete = true;
    target.Signal(std::string("race"));
    ASSERT_EQ(toast.messages.size(), 1u);
    EXPECT_EQ(toast.messages[0], kNotEnoughCoins);
    EXPECT_EQ(Coins(), 299);
    EXPECT_EQ(CountOf(carGame->signals, "dialog_win"), 0);
}

// Each press on a met quota completes again, but the goal car is paid for once: a car already
// owned is not sold again.
TEST_F(CarTargetTest, BuyingTheGoalCarOnceTheQuotaIsMetCompletesTheLevelEachTimeForOnePrice) {
    auto& target = Target();
    // Enough for two purchases, so a second charge would go through and show: 400 would become
    // 100.
    SetCoins(700);
    rides.complete = true;
    const int32_t ratingBefore = Rating();
    target.Signal(std::string("race"));
    EXPECT_EQ(Coins(), 400);
    EXPECT_EQ(Rating(), ratingBefore + 8);
    EXPECT_TRUE(sedan->State.Value().unlocked);
    EXPECT_EQ(CountOf(carGame->signals, "dialog_win"), 1);

    target.Signal(std::string("race"));
    EXPECT_EQ(Coins(), 400);
    EXPECT_EQ(Rating(), ratingBefore + 8);
    EXPECT_EQ(CountOf(carGame->signals, "dialog_win"), 2);
    EXPECT_TRUE(toast.messages.empty());
}

// The goal car's rating can itself reach the level's target: the rating's "dialog_win" comes
// inside the purchase, the stand's own follows it (the garage loading state drops that one).
TEST_F(CarTargetTest, WhenTheGoalCarsRatingCompletesTheLevelTheRatingsWinComesFirst) {
    auto& target = Target();
    // Exactly what the purchase brings the rating to, as a car adds 8.
    level.ratingTarget = static_cast<float>(Rating() + 8);
    rating->Init(level);
    // Cleared after Init, so that the list holds only what the press causes.
    carGame->signals.clear();
    SetCoins(300);
    rides.complete = true;
    target.Signal(std::string("race"));
    EXPECT_EQ(carGame->signals, (std::vector<std::string>{"dialog_win", "dialog_win"}));
    EXPECT_TRUE(rating->LevelComplete().Value());
}

TEST_F(CarTargetTest, OnlyRaceDoesAnything) {
    auto& target = Target();
    SetCoins(1000);
    rides.complete = true;
    // The four upgrade signals of an ordinary stand, and the signal this one sends itself. Coins
    // and quota are both in order, so nothing but the signal's name prevents a sale.
    for (const char* signal : {"gas", "gear", "rwgas", "rwgear", "dialog_win"})
        target.Signal(std::string(signal));
    EXPECT_EQ(Coins(), 1000);
    EXPECT_TRUE(carGame->signals.empty());
    EXPECT_TRUE(ads.rewarded.empty());
}

TEST_F(CarTargetTest, WithoutARideCounterTheQuotaCountsAsUnmet) {
    auto& target = Target();
    // Released only after the target is up, so the press has to cope with a counter that has gone
    // away since.
    ObservableService<City::RideCounter::IRideCount>::Release(&rides);
    SetCoins(1000);
    target.Signal(std::string("race"));
    EXPECT_TRUE(log.Contains("No ObservableService<City.RideCounter.IRideCount>"));
    EXPECT_EQ(Coins(), 1000);
    EXPECT_TRUE(carGame->signals.empty());
}

TEST_F(CarTargetTest, RidesIsTheRideCountersOwnLabel) {
    auto& target = Target();
    auto found = KelCommon::Utils::Helpers::FindObservable<std::string>(target.GetObject(), "Rides");
    ASSERT_TRUE(found);
    EXPECT_EQ(found.Value(), "2<color=#FFE10D>/5");
    rides.label.SetValue("5<color=#FFE10D>/5");
    EXPECT_EQ(found.Value(), "5<color=#FFE10D>/5") << "the same observable, not a copy";
}

TEST_F(CarTargetTest, TheZoneOpensThePanelForThePlayer) {
    auto& target = Target();
    target.TriggerZone.SetValue(PlayerCollider());
    EXPECT_TRUE(target.CanvasVisible.Value());
    // The stranger replaces the player with no empty zone between, and the panel must still close.
    target.TriggerZone.SetValue(StrangerCollider());
    EXPECT_FALSE(target.CanvasVisible.Value());
}

TEST_F(CarTargetTest, AFreeGoalCarIsBoughtByItsFirstRefresh) {
    // Read before Target(), whose Frame() already makes the free purchase; no "race" signal is
    // sent here.
    const int32_t ratingBefore = Rating();
    auto& target = Target("test_starter");
    EXPECT_TRUE(starter->State.Value().unlocked);
    EXPECT_EQ(Rating(), ratingBefore + 8);
    EXPECT_EQ(target.Cost.Value(), "0");
}

// A level's goal car usually belongs to the next level's list: the level loader's lists are
// searched after the garage's own.
TEST_F(CarTargetTest, AGoalCarFromAnotherLevelIsFoundThroughTheLevelLoader) {
    auto limo = MakeCar("test_limo", 900);
    FakeLevelLoader loader;
    // Only the third list has the limo, so the search must go on past levels that lack it.
    loader.levels.resize(3);
    loader.levels[0].vehicleData = {starter};
    loader.levels[1].vehicleData = {starter, sedan};
    loader.levels[2].vehicleData = {starter, sedan, limo};
    ObservableService<Core::LevelLoader::ILevelLoader>::Register(&loader);

    auto& target = Target("test_limo");
    EXPECT_EQ(target.Car(), limo);
    EXPECT_EQ(target.Cost.Value(), "900");

    // Drops earlier lines, so that the error found below belongs to the second target.
    log.Clear();
    auto& lost = Target("test_nowhere");
    EXPECT_EQ(lost.Car(), nullptr);
    EXPECT_TRUE(log.Contains("the car \"test_nowhere\" is not among the levels' cars"));
    // The loader is a local and must not stay registered after the test returns.
    ObservableService<Core::LevelLoader::ILevelLoader>::Release(&loader);
}

// A level that forgets the goal car's template gets a line naming the stand; the stand still sells.
TEST_F(CarTargetTest, AGoalStandWithoutATemplateSaysSoAndStillSells) {
    // Built by hand because Target() would set a template.
    auto& object = world.CreateObject("Exit");
    auto& target = object.AddComponent<ModelGarageTarget>();
    target.data = "test_sedan";
    Frame();
    EXPECT_TRUE(log.Contains("Exit: no display template is set, so the stand shows no car"));
    EXPECT_EQ(target.Display(), nullptr);
    EXPECT_EQ(target.Cost.Value(), "300");
    SetCoins(1000);
    rides.complete = true;
    target.Signal(std::string("race"));
    // The price is taken as usual, 1000 - 300, although no car is on display.
    EXPECT_EQ(Coins(), 700);
    EXPECT_EQ(CountOf(carGame->signals, "dialog_win"), 1);
}

}  // namespace
}  // namespace garage_tests
