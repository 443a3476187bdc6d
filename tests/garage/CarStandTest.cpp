/*
 * Exercises one garage stand at a time through its public surface, with no panel drawn. A test
 * sends strings such as "race" or "gas" into Signal, or puts a collider into TriggerZone, then
 * reads the observables a panel would show together with the coins, the rating and the car's own
 * state. Two cars carry the cases: test_sedan costs 300 and starts locked, while test_starter is
 * free and is already owned after its stand's first refresh, which is why the upgrade tests use
 * it. Rewarded upgrades take a second path: the signal only queues an advert, and the change comes
 * with ads.Reward().
 */
#include <string>

#include "economy/Messages.h"
#include "engine/scene/SceneObject.h"
#include "garage/cars/ModelGarageCar.h"
#include "tests/garage/CarFixture.h"

namespace garage_tests {
namespace {

using Garage::Cars::ModelGarageCar;

const std::string kNotEnoughCoins(Core::Messages::kNotEnoughCoins);

TEST_F(CarTest, ALockedCarShowsItsPriceAndCurrentAmountsUnderACover) {
    auto& stand = Stand<ModelGarageCar>("test_sedan");
    EXPECT_EQ(stand.Title.Value(), "Test Sedan");
    EXPECT_EQ(stand.Subtitle.Value(), "Locked");
    EXPECT_FALSE(stand.Unlocked.Value());
    EXPECT_EQ(stand.BtnRaceLabel.Value(), "BUY 300<sprite name=cash>");
    // While the car is locked the label holds the current amount alone. Once it is owned the same
    // label reads now and next, such as "3<sprite name=arrow>4".
    EXPECT_EQ(stand.LabelGas.Value(), "3");
    EXPECT_EQ(stand.LabelGear.Value(), "1.5");
    EXPECT_FALSE(stand.BtnGasVisible.Value());
    EXPECT_FALSE(stand.BtnGearVisible.Value());
    EXPECT_FLOAT_EQ(stand.Health.Value(), 1.0f);
    ASSERT_NE(stand.Display(), nullptr);
    EXPECT_FALSE(stand.Display()->IsActiveSelf()) << "the car itself shows only once bought";
}

TEST_F(CarTest, TheDisplayCopyIsPlacedRelativeToTheStand) {
    // Built by hand because the position has to be set before the first frame. The car name is
    // also given only after AddComponent, so the stand must look its car up during Frame(), not on
    // being added.
    auto& object = world.CreateObject("Stand");
    object.GetTransform().SetPosition({10.0f, 0.0f, -4.0f});
    auto& stand = object.AddComponent<ModelGarageCar>();
    stand.data = "test_starter";
    Frame();
    ASSERT_NE(stand.Display(), nullptr);
    EXPECT_EQ(stand.Display()->Parent(), &object);
    // This is the world position. The stand is at (10, 0, -4) and the display lands at (10, 0.2,
    // -3.5), so its offset from the stand is (0, 0.2, 0.5).
    const glm::vec3 at = stand.Display()->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 10.0f);
    EXPECT_FLOAT_EQ(at.y, 0.2f);
    EXPECT_FLOAT_EQ(at.z, -3.5f);
}

TEST_F(CarTest, BuyingWithTooFewCoinsShowsTheToastAndChangesNothing) {
    auto& stand = Stand<ModelGarageCar>("test_sedan");
    // 100 short of the price of 300.
    SetCoins(200);
    const int32_t ratingBefore = Rating();
    stand.Signal(std::string("race"));
    ASSERT_EQ(toast.messages.size(), 1u);
    EXPECT_EQ(toast.messages[0], kNotEnoughCoins);
    EXPECT_FLOAT_EQ(toast.durations[0], -1.0f);
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(Rating(), ratingBefore);
    EXPECT_FALSE(sedan->State.Value().unlocked);
    EXPECT_EQ(stand.BtnRaceLabel.Value(), "BUY 300<sprite name=cash>");
    EXPECT_TRUE(selectedWhenChosen.empty());
}

TEST_F(CarTest, BuyingShowsDriveAndASecondRaceSelectsTheCarBeforeTellingTheGame) {
    auto& stand = Stand<ModelGarageCar>("test_sedan");
    // Exactly the price, so having just enough must count as enough: 300 - 300 leaves 0.
    SetCoins(300);
    const int32_t ratingBefore = Rating();
    stand.Signal(std::string("race"));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Rating(), ratingBefore + 8);
    EXPECT_TRUE(sedan->State.Value().unlocked);
    // The purchase is written to the store under the car's name within the signal itself, as no
    // frame runs between the two.
    EXPECT_NE(store.GetString("test_sedan", "").find("\"unlocked\":true"), std::string::npos);
    EXPECT_EQ(stand.Subtitle.Value(), "Unlocked");
    EXPECT_EQ(stand.BtnRaceLabel.Value(), "DRIVE");
    EXPECT_TRUE(stand.Unlocked.Value());
    ASSERT_NE(stand.Display(), nullptr);
    EXPECT_TRUE(stand.Display()->IsActiveSelf());
    EXPECT_TRUE(selectedWhenChosen.empty()) << "buying is not yet choosing";
    EXPECT_TRUE(toast.messages.empty());

    // The same signal now means something else: what "race" does depends on whether the car is
    // owned, not on a separate signal for driving.
    stand.Signal(std::string("race"));
    ASSERT_EQ(selectedWhenChosen.size(), 1u);
    // Positions in the level's list count from zero, so the second car is 1.
    EXPECT_EQ(selectedWhenChosen[0], 1) << "the sedan is the level's second car";
    EXPECT_EQ(garage->CurrentVehicle(), sedan);
    EXPECT_EQ(Coins(), 0) << "driving a bought car costs nothing";
    EXPECT_EQ(Rating(), ratingBefore + 8);
}

TEST_F(CarTest, AFreeCarIsBoughtOnceOnTheFirstRefreshAndNotAgainByItsZone) {
    SetCoins(5);
    // Read before the stand exists, because creating the stand runs the first refresh, which
    // already buys the free car and adds 8.
    const int32_t ratingBefore = Rating();
    auto& stand = Stand<ModelGarageCar>("test_starter");
    EXPECT_TRUE(starter->State.Value().unlocked);
    EXPECT_EQ(Rating(), ratingBefore + 8);
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(stand.BtnRaceLabel.Value(), "DRIVE");
    ASSERT_NE(stand.Display(), nullptr);
    EXPECT_TRUE(stand.Display()->IsActiveSelf());

    // Each round enters the zone and leaves it again, an empty reference meaning nobody is there.
    // If a visit repeated the free purchase, the rating would climb by 8 each time.
    for (int visit = 0; visit < 3; ++visit) {
        stand.TriggerZone.SetValue(PlayerCollider());
        stand.TriggerZone.SetValue(engine::WeakRef<engine::Collider>());
    }
    EXPECT_EQ(Rating(), ratingBefore + 8);
}

TEST_F(CarTest, ThePanelOpensForThePlayerOnlyAndClosesWhenTheZoneIsLeft) {
    auto& stand = Stand<ModelGarageCar>("test_sedan");
    EXPECT_FALSE(stand.CanvasVisible.Value());
    stand.TriggerZone.SetValue(PlayerCollider());
    EXPECT_TRUE(stand.CanvasVisible.Value());
    stand.TriggerZone.SetValue(engine::WeakRef<engine::Collider>());
    EXPECT_FALSE(stand.CanvasVisible.Value());
    // The zone is empty and the panel closed at this point, so the check shows that a stranger
    // does not open it, rather than that it stays as it was.
    stand.TriggerZone.SetValue(StrangerCollider());
    EXPECT_FALSE(stand.CanvasVisible.Value()) << "a customer walking by opens nothing";
}

// Paid upgrades walk each table to its last step: the labels show now and next, the button the
// price; at the last step the button goes and the amount stands alone, and another press pays
// nothing.
TEST_F(CarTest, UpgradesGoToTheEndOfEachTable) {
    // What the panel should read before the press made at that step. A table has one more step
    // than it has upgrades, the last one describing the finished state.
    struct Step {
        bool visible;
        std::string price;
        std::string amount;
    };
    // Pointers to members let one loop check both upgrades, each with its own button, price and
    // amount. The total is the sum of the paid steps: 20 + 45 = 65 for gas and 30 for gear.
    const struct {
        const char* signal;
        KelCommon::Core::ObservableData<bool> ModelGarageCar::*visible;
        KelCommon::Core::ObservableData<std::string> ModelGarageCar::*price;
        KelCommon::Core::ObservableData<std::string> ModelGarageCar::*amount;
        std::vector<Step> steps;
        int32_t totalCost;
    } tables[] = {
        {"gas",
         &ModelGarageCar::BtnGasVisible,
         &ModelGarageCar::BtnGasLabel,
         &ModelGarageCar::LabelGas,
         {{true, "<sprite name=cash> 20", "3<sprite name=arrow>4"},
          {true, "<sprite name=cash> 45", "4<sprite name=arrow>5"},
          {false, "<sprite name=cash> -1", "5"}},
         65},
        {"gear",
         &ModelGarageCar::BtnGearVisible,
         &ModelGarageCar::BtnGearLabel,
         &ModelGarageCar::LabelGear,
         {{true, "<sprite name=cash> 30", "1.5<sprite name=arrow>2.5"},
          {false, "<sprite name=cash> -1", "2.5"}},
         30},
    };
    auto& stand = Stand<ModelGarageCar>("test_starter");
    for (const auto& table : tables) {
        // Refilled for each table so that the costs do not add up: gas must leave 1000 - 65 = 935
        // and gear 1000 - 30 = 970.
        SetCoins(1000);
        for (std::size_t i = 0; i < table.steps.size(); ++i) {
            const Step& step = table.steps[i];
            EXPECT_EQ((stand.*table.visible).Value(), step.visible) << table.signal << " step " << i;
            // The price is compared only while the button shows, so the "-1" texts in the closing
            // steps are not checked.
            if (step.visible) {
                EXPECT_EQ((stand.*table.price).Value(), step.price) << table.signal << " step " << i;
            }
            EXPECT_EQ((stand.*table.amount).Value(), step.amount) << table.signal << " step " << i;
            // Also sent at the last step, where the button is hidden. Gas gets three signals for
            // two upgrades, so the stand itself has to refuse the third, and the coin total below
            // would show a charge for it.
            stand.Signal(std::string(table.signal));
        }
        EXPECT_EQ(Coins(), 1000 - table.totalCost) << table.signal;
        EXPECT_EQ((stand.*table.amount).Value(), table.steps.back().amount) << table.signal;
    }
    // Levels start at 0 and count the upgrades made: two for gas, one for gear.
    EXPECT_EQ(starter->State.Value().gasLevel, 2);
    EXPECT_EQ(starter->State.Value().gearLevel, 1);
    EXPECT_TRUE(toast.messages.empty());
}

TEST_F(CarTest, AnUpgradeWithTooFewCoinsKeepsTheStepAndShowsTheToast) {
    auto& stand = Stand<ModelGarageCar>("test_starter");
    // One coin less than the first gas step costs, which is 20.
    SetCoins(19);
    stand.Signal(std::string("gas"));
    EXPECT_EQ(Coins(), 19);
    EXPECT_EQ(starter->State.Value().gasLevel, 0);
    EXPECT_EQ(stand.LabelGas.Value(), "3<sprite name=arrow>4");
    ASSERT_EQ(toast.messages.size(), 1u);
    EXPECT_EQ(toast.messages[0], kNotEnoughCoins);
}

TEST_F(CarTest, ARewardedUpgradeWaitsForTheRewardAndCostsNothing) {
    // Each case names the signal, the level it raises and the label that follows it. Gear ends at
    // "2.5" with no arrow because its table has a single upgrade, while gas still has a step to
    // go.
    const struct {
        const char* signal;
        int32_t Core::Garage::VehicleState::*level;
        KelCommon::Core::ObservableData<std::string> ModelGarageCar::*amount;
        std::string before;
        std::string after;
    } cases[] = {
        {"rwgas", &Core::Garage::VehicleState::gasLevel, &ModelGarageCar::LabelGas, "3<sprite name=arrow>4",
         "4<sprite name=arrow>5"},
        {"rwgear", &Core::Garage::VehicleState::gearLevel, &ModelGarageCar::LabelGear,
         "1.5<sprite name=arrow>2.5", "2.5"},
    };
    auto& stand = Stand<ModelGarageCar>("test_starter");
    // With no coins at all, a rewarded upgrade that went through the paid path would fail and show
    // the toast.
    SetCoins(0);
    for (const auto& c : cases) {
        const int32_t ratingBefore = Rating();
        stand.Signal(std::string(c.signal));
        // The count is one on both passes, so Reward() must take the finished advert off the list.
        // The cases can share a stand because each raises its own level, which is still 0 when its
        // turn comes.
        ASSERT_EQ(ads.rewarded.size(), 1u) << c.signal;
        EXPECT_EQ(starter->State.Value().*c.level, 0) << c.signal << ": nothing before the advert ends";
        EXPECT_EQ((stand.*c.amount).Value(), c.before) << c.signal;
        ads.Reward();
        EXPECT_EQ(starter->State.Value().*c.level, 1) << c.signal;
        EXPECT_EQ((stand.*c.amount).Value(), c.after) << c.signal;
        EXPECT_GT(Rating(), ratingBefore) << c.signal;
    }
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(toast.messages.empty());
}

TEST_F(CarTest, AnAbandonedAdvertChangesNothing) {
    auto& stand = Stand<ModelGarageCar>("test_starter");
    // Read after the stand is made, so that the 8 points for getting the free car are already
    // included.
    const int32_t ratingBefore = Rating();
    stand.Signal(std::string("rwgas"));
    ads.rewarded.clear();  // closed before the end: the reward never comes
    Frame();
    EXPECT_EQ(starter->State.Value().gasLevel, 0);
    EXPECT_EQ(stand.LabelGas.Value(), "3<sprite name=arrow>4");
    EXPECT_EQ(Rating(), ratingBefore);
}

// The garage may be left while the advert plays; the car lives on, so the player still gets
// what the advert paid for.
TEST_F(CarTest, ARewardArrivingAfterTheStandIsGoneStillUpgradesTheCar) {
    auto& stand = Stand<ModelGarageCar>("test_starter");
    stand.Signal(std::string("rwgear"));
    // The advert is still pending when the stand goes. The `stand` reference must not be used from
    // here on, so the result is read from the car.
    stand.GetObject().Destroy();
    Frame();
    ads.Reward();
    EXPECT_EQ(starter->State.Value().gearLevel, 1);
}

// The garage model selects by the very car object of its list, so the stand must take that one
// even when the level loader holds another of the same name.
TEST_F(CarTest, TheStandTakesTheGaragesOwnCarObject) {
    // Same name and price as the sedan but a different object, so only comparing pointers can tell
    // which one the stand took.
    Core::Garage::VehicleData* twin = MakeCar("test_sedan", 300);
    FakeLevelLoader loader;
    loader.levels.resize(1);
    loader.levels[0].vehicleData = {twin};
    // Registered before the stand is made, because the stand looks its car up in its first frame.
    ObservableService<Core::LevelLoader::ILevelLoader>::Register(&loader);
    auto& stand = Stand<ModelGarageCar>("test_sedan");
    EXPECT_EQ(stand.Car(), sedan);
    // The loader is a local, so it must be released before it goes out of scope. The check above
    // is an EXPECT, which lets the test reach this line even when it fails; an ASSERT would return
    // first.
    ObservableService<Core::LevelLoader::ILevelLoader>::Release(&loader);
}

TEST_F(CarTest, OtherSignalsDoNothing) {
    auto& stand = Stand<ModelGarageCar>("test_sedan");
    SetCoins(1000);
    // "RACE" shows that signals are matched by case. The coins would cover the car, so a wrong
    // match would show up as a purchase.
    for (const char* signal : {"", "upgrade", "RACE", "dialog_win"}) stand.Signal(std::string(signal));
    EXPECT_EQ(Coins(), 1000);
    EXPECT_FALSE(sedan->State.Value().unlocked);
    EXPECT_TRUE(ads.rewarded.empty());
    EXPECT_TRUE(selectedWhenChosen.empty());
}

TEST_F(CarTest, ACarNoLevelNamesIsAnErrorNamingTheStandAndTheStandStaysInert) {
    auto& stand = Stand<ModelGarageCar>("test_missing", "Bay 3");
    EXPECT_TRUE(log.Contains("Bay 3: the car \"test_missing\" is not among the levels' cars"));
    // Enough for any car here, so the lack of a car is what stops the purchase. Both the signal
    // and the zone must cope with there being none.
    SetCoins(1000);
    stand.Signal(std::string("race"));
    stand.TriggerZone.SetValue(PlayerCollider());
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(stand.Display(), nullptr);
    EXPECT_TRUE(selectedWhenChosen.empty());
}

}  // namespace
}  // namespace garage_tests
