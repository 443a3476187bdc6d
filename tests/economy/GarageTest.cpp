/*
 * Checks the garage: fuel and durability of the selected car, buying and upgrading cars, their
 * saved states, and parking. The fixture builds two cars and gives them to the garage, which then
 * fills the selected one. Writes to the fuel and durability values become progress fractions and
 * signals to the game, while purchases and upgrades go through the balance, the rating and the
 * store that the fixtures share. Upgrade steps are indexes into short tables, so many tests stand
 * on the last step or outside the table.
 */
#include <memory>
#include <string>

#include "economy/data/VehicleData.h"
#include "tests/economy/StaffFixture.h"

namespace economy_tests {
namespace {

// Two cars: a free one with a tank of 10 (then 14) and durability 4 (then 6), and one priced 300.
class GarageTest : public StaffTest {
protected:
    // The base must run first, since it provides the garage used here. The level holds plain
    // pointers to the cars, which this fixture owns, and the commands sent during setup are
    // cleared so that tests see just their own.
    void SetUp() override {
        StaffTest::SetUp();
        starter = MakeCar("test_starter", 0, 10.0f, 4.0f);
        sedan = MakeCar("test_sedan", 300, 20.0f, 8.0f);
        level.vehicleData = {starter.get(), sedan.get()};
        garage->Init(level);
        game.commands.clear();
    }

    // Each table has two steps. The first holds the price and rating gain of moving on (25 coins
    // and 2 for fuel, 15 and 3 for gear); the last has nothing after it.
    static std::unique_ptr<Core::Garage::VehicleData> MakeCar(std::string name, int32_t cost, float tank,
                                                              float durability) {
        auto car = std::make_unique<Core::Garage::VehicleData>();
        car->name = std::move(name);
        car->cost = cost;
        car->purchaseRating = 7;
        car->gasLevels = {{{25, tank, 2}}, {{-1, tank + 4.0f, 0}}};
        car->gearLevels = {{{15, durability, 3}}, {{-1, durability + 2.0f, 0}}};
        // Comes last because it loads the state saved under the car's name and fits its steps to
        // the tables, so both must be filled in by now.
        car->ConnectState();
        return car;
    }

    std::unique_ptr<Core::Garage::VehicleData> starter, sedan;
};

TEST_F(GarageTest, InitFillsTheSelectedCarsTankAndDurability) {
    EXPECT_FLOAT_EQ(garage->Gas().Value(), 10.0f);
    EXPECT_FLOAT_EQ(garage->GasProgress().Value(), 1.0f);
    EXPECT_FLOAT_EQ(garage->Gear().Value(), 4.0f);
    EXPECT_FLOAT_EQ(garage->GearProgress().Value(), 1.0f);
    EXPECT_EQ(garage->CurrentVehicle(), starter.get());
    EXPECT_TRUE(log.Contains("Selected car: 0"));
}

// Progress is the fuel over the tank of 10 and is not clamped, so -0.001 gives -0.0001. The signal
// counts add up over the steps: a write at or below zero adds one, even when the tank was already
// empty, and 5.0 adds none.
TEST_F(GarageTest, FuelWritesBecomeProgressAndAnEmptyTankTellsTheGameEveryTime) {
    const struct {
        float gas;
        float progress;
        int emptySignals;
    } steps[] = {{2.5f, 0.25f, 0}, {0.0f, 0.0f, 1}, {-0.001f, -0.0001f, 2}, {5.0f, 0.5f, 2}};
    for (const auto& step : steps) {
        garage->Gas().SetValue(step.gas);
        EXPECT_FLOAT_EQ(garage->GasProgress().Value(), step.progress) << step.gas;
        EXPECT_EQ(game.Count("gas_empty"), step.emptySignals) << step.gas;
    }
    EXPECT_EQ(game.Count("car_broken"), 0);
}

TEST_F(GarageTest, DamageAtOrBelowZeroTellsTheGameTheCarIsBroken) {
    garage->Gear().SetValue(1.0f);
    EXPECT_FLOAT_EQ(garage->GearProgress().Value(), 0.25f);
    EXPECT_EQ(game.Count("car_broken"), 0);
    // -3 of 4 gives -0.75. The later write of 0 signals again although the value went up, because
    // what counts is the value written and not the direction.
    garage->Gear().SetValue(-3.0f);
    EXPECT_FLOAT_EQ(garage->GearProgress().Value(), -0.75f);
    EXPECT_EQ(game.Count("car_broken"), 1);
    garage->Gear().SetValue(0.0f);
    EXPECT_EQ(game.Count("car_broken"), 2);
    EXPECT_EQ(game.Count("gas_empty"), 0);
}

// The upgrades cost 25 + 15 = 40 of the 100 coins and give 2 + 3 = 5 rating. The fuel stays at 1
// until a refill, which then uses the new tank of 10 + 4 = 14; durability goes to 4 + 2 = 6.
TEST_F(GarageTest, RefillsUseTheUpgradedLevelsButAnUpgradeLeavesTheCurrentAmounts) {
    garage->Gas().SetValue(1.0f);
    SetCoins(100);
    ASSERT_TRUE(starter->GasUpgrade());
    ASSERT_TRUE(starter->GearUpgrade());
    EXPECT_FLOAT_EQ(garage->Gas().Value(), 1.0f);
    garage->RefillGas();
    garage->RefillHealth();
    EXPECT_FLOAT_EQ(garage->Gas().Value(), 14.0f);
    EXPECT_FLOAT_EQ(garage->Gear().Value(), 6.0f);
    EXPECT_EQ(Coins(), 60);
    EXPECT_EQ(Rating(), 5);
}

TEST_F(GarageTest, SelectingACarOutsideTheListLeavesNoCurrentCar) {
    garage->SelectCar(*sedan);
    EXPECT_EQ(garage->SelectedCar().Value(), 1);
    // The fallback is -2 because -1 is a real value here, meaning that no car is selected.
    EXPECT_EQ(store.GetInt("SelectedCar", -2), 1);
    auto stranger = MakeCar("test_stranger", 1, 1.0f, 1.0f);
    garage->SelectCar(*stranger);
    EXPECT_EQ(garage->SelectedCar().Value(), -1);
    EXPECT_EQ(garage->CurrentVehicle(), nullptr);
    garage->RefillGas();  // nothing to fill, and no crash
    // With no car there is no tank to divide by; progress reads 0, yet this does not count as
    // running dry.
    EXPECT_FLOAT_EQ(garage->GasProgress().Value(), 0.0f);
    EXPECT_EQ(game.Count("gas_empty"), 0);
}

TEST_F(GarageTest, PurchasesPayRaiseTheRatingAndStoreTheState) {
    const struct {
        const char* what;
        Core::Garage::VehicleData* car;
        int32_t coins;
        bool bought;
        int32_t coinsAfter;
    } cases[] = {
        {"a free car with no coins", starter.get(), 0, true, 0},
        {"300 with 200", sedan.get(), 200, false, 200},
        {"300 with 300", sedan.get(), 300, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The sedan is used in two rows, so its state is locked again before each purchase.
        c.car->State.SetValue({});
        SetCoins(c.coins);
        rating->Rating().SetValue(0);
        EXPECT_EQ(c.car->Purchase(), c.bought);
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(Rating(), c.bought ? 7 : 0);
        EXPECT_EQ(c.car->State.Value().unlocked, c.bought);
        // A refused purchase expects the locked state as text, not a missing entry, since the
        // state has been written by then.
        EXPECT_EQ(store.GetString(c.car->name, ""), c.bought
                                                        ? R"({"unlocked":true,"gearLevel":0,"gasLevel":0})"
                                                        : R"({"unlocked":false,"gearLevel":0,"gasLevel":0})");
    }
}

// 10 coins are below both prices, 25 and 15, so each refusal shows its own toast.
TEST_F(GarageTest, UpgradesWithTooFewCoinsShowTheToastAndChangeNothing) {
    SetCoins(10);
    EXPECT_FALSE(starter->GasUpgrade());
    EXPECT_FALSE(starter->GearUpgrade());
    ASSERT_EQ(toast.messages.size(), 2u);
    EXPECT_EQ(toast.messages[0], "\u2FA6\u5E01\u4E0D\u2F9C");
    EXPECT_EQ(toast.durations[0], -1.0f);
    EXPECT_EQ(starter->State.Value().gasLevel, 0);
    EXPECT_EQ(starter->State.Value().gearLevel, 0);
    EXPECT_EQ(Coins(), 10);
}

// Step 1 is the last of the two. The missing next record refuses before the price matters, so 1000
// coins don't help and no toast about coins appears.
TEST_F(GarageTest, TheLastStepRefusesFurtherUpgradesPaidOrFree) {
    starter->State.SetValue({true, 1, 1});
    SetCoins(1000);
    EXPECT_EQ(starter->GasNextLevel(), nullptr);
    EXPECT_FALSE(starter->GasUpgrade());
    EXPECT_FALSE(starter->FreeGasUpgrade());
    EXPECT_FALSE(starter->FreeGearUpgrade());
    EXPECT_TRUE(toast.messages.empty());
    EXPECT_EQ(Coins(), 1000);
}

// The rating gain is the same 2 + 3 as for paid upgrades. The stored text also shows that a car
// can be upgraded while still locked.
TEST_F(GarageTest, FreeUpgradesRaiseRatingAndLevelWithoutPaying) {
    SetCoins(0);
    EXPECT_TRUE(starter->FreeGasUpgrade());
    EXPECT_TRUE(starter->FreeGearUpgrade());
    EXPECT_EQ(starter->State.Value().gasLevel, 1);
    EXPECT_EQ(starter->State.Value().gearLevel, 1);
    EXPECT_EQ(Rating(), 5);
    EXPECT_EQ(store.GetString("test_starter", ""), R"({"unlocked":false,"gearLevel":1,"gasLevel":1})");
}

TEST_F(GarageTest, CarStatesLoadFromTheirAssetNames) {
    store.SetString("test_loaded", R"({"unlocked":true,"gasLevel":1})");  // older text, no gearLevel
    auto loaded = MakeCar("test_loaded", 5, 1.0f, 1.0f);
    EXPECT_TRUE(loaded->State.Value().unlocked);
    EXPECT_EQ(loaded->State.Value().gasLevel, 1);
    EXPECT_EQ(loaded->State.Value().gearLevel, 0);
    auto fresh = MakeCar("test_fresh", 5, 1.0f, 1.0f);
    EXPECT_FALSE(fresh->State.Value().unlocked);
}

// Damaged or outdated saves: a step outside the table comes back to the nearest step, so the car
// keeps a tank and durability, and the record after the largest int is none rather than a wrap.
TEST_F(GarageTest, SavedStepsOutsideTheTablesComeBackInside) {
    struct Case {
        const char* stored;
        int32_t gear, gas;
        // One error line for each step that had to be moved, so the row with both steps out of
        // range expects 2.
        int errors;
    };
    const Case cases[] = {
        {R"({"unlocked":true,"gearLevel":-3,"gasLevel":0})", 0, 0, 1},
        {R"({"unlocked":true,"gearLevel":1,"gasLevel":7})", 1, 1, 1},
        {R"({"unlocked":true,"gearLevel":2147483647,"gasLevel":-2147483648})", 1, 0, 2},
        {R"({"unlocked":true,"gearLevel":1,"gasLevel":1})", 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store.SetString("test_damaged", c.stored);
        // The log keeps growing through the loop, so each row counts only the errors added by its
        // own load.
        const int before = log.CountLevel(engine::LogLevel::Error);
        auto car = MakeCar("test_damaged", 5, 10.0f, 4.0f);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error) - before, c.errors);
        EXPECT_TRUE(car->State.Value().unlocked);
        EXPECT_EQ(car->State.Value().gearLevel, c.gear);
        EXPECT_EQ(car->State.Value().gasLevel, c.gas);
        EXPECT_NE(car->GasLevel(), nullptr);
        EXPECT_NE(car->GearLevel(), nullptr);
    }
}

TEST_F(GarageTest, ASavedStateThatIsNotJsonLoadsAsANewCar) {
    // Cut-off text, an array, and a word where a number belongs. Even the last, which is valid
    // JSON, loses the whole state and not just the one field.
    for (const char* stored : {"{\"unlocked\":tru", "", "[1,2]", "{\"gasLevel\":\"two\"}"}) {
        SCOPED_TRACE(stored);
        store.SetString("test_garbled", stored);
        auto car = MakeCar("test_garbled", 5, 10.0f, 4.0f);
        EXPECT_FALSE(car->State.Value().unlocked);
        EXPECT_NE(car->GasLevel(), nullptr);
        EXPECT_NE(car->GearLevel(), nullptr);
        EXPECT_TRUE(car->FreeGasUpgrade());  // and it goes on working and saving
        EXPECT_EQ(store.GetString("test_garbled", ""), R"({"unlocked":false,"gearLevel":0,"gasLevel":1})");
    }
}

// Adding 1 to the largest int would overflow, which is undefined for signed numbers, so the lookup
// must rule the index out without computing the next one.
TEST_F(GarageTest, TheStepAfterTheLargestStoredIndexIsNone) {
    auto car = MakeCar("test_far", 5, 10.0f, 4.0f);
    car->State.SetValue({true, 2147483647, 2147483647});  // written after loading, not clamped
    EXPECT_EQ(car->GasNextLevel(), nullptr);
    EXPECT_EQ(car->GearNextLevel(), nullptr);
    EXPECT_FALSE(car->FreeGasUpgrade());
    EXPECT_FALSE(car->FreeGearUpgrade());
}

// The step costs 40, leaving 60 of 100 coins. At the top the second call logs an error and takes
// nothing.
TEST_F(GarageTest, ParkingUpgradesPayAndRaiseTheRatingUntilTheTop) {
    auto& parking = garage->Parking();
    SetCoins(100);
    EXPECT_TRUE(parking.Upgrade());
    EXPECT_EQ(parking.Level().Value(), 1);
    EXPECT_EQ(store.GetInt("ParkingLevel", -1), 1);
    EXPECT_EQ(Coins(), 60);
    EXPECT_EQ(Rating(), 5);
    EXPECT_EQ(ads.thirdInterstitials, 0);  // parking shows no advert
    EXPECT_FALSE(parking.Upgrade());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Parking costs are null"), 1);
    EXPECT_EQ(Coins(), 60);
}

}  // namespace
}  // namespace economy_tests
