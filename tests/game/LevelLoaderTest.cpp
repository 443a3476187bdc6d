/*
 * Checks how the level loader swaps scenes, refreshes the economy models and reports broken level
 * data, without installing the game's modules. The first fixture registers real garage, idle and
 * rating models and loads from good data. The second points a GameRun at a broken folder, where
 * creating a loader already logs the problems and a later load is refused. Loads finish inside the
 * call, but a frame has to run before the tests look at which objects are left in the world. Tests
 * clear the log between creation and load so that lines worded alike are not counted twice.
 */
#include <algorithm>

#include "economy/data/VehicleData.h"
#include "economy/rating/ModelRating.h"
#include "game/levels/ModelLevelLoader.h"
#include "tests/game/GameFixture.h"

namespace game_tests {
namespace {

using Core::LevelLoader::ModelLevelLoader;

// The loader on its own, with the economy models it re-initialises and no game model.
class LevelLoaderTest : public GameTest {
protected:
    // The registry is handed plain pointers while the fixture keeps ownership, so the models have
    // to live as long as anything looks them up. The boot scene comes first, and the loader is
    // made once all three models are registered.
    void SetUp() override {
        game.world.Instantiate("test_boot");
        garage = std::make_unique<Core::Garage::ModelGarage>();
        idle = std::make_unique<Core::IdleGame::ModelIdleGame>(clock);
        rating = std::make_unique<Core::Rating::ModelRating>();
        ObservableService<Core::Garage::IGarage>::Register(garage.get());
        ObservableService<Core::IdleGame::IIdleGame>::Register(idle.get());
        ObservableService<Core::Rating::IRating>::Register(rating.get());
        loader = std::make_unique<ModelLevelLoader>(game.world.Resources());
    }

    // Lets one short frame pass, so that objects a load has marked for destruction are gone before
    // a test searches the world.
    void EndFrame() {
        clock.Advance(0.02);
        game.world.RunFrame();
    }

    std::unique_ptr<Core::Garage::ModelGarage> garage;
    std::unique_ptr<Core::IdleGame::ModelIdleGame> idle;
    std::unique_ptr<Core::Rating::ModelRating> rating;
    std::unique_ptr<ModelLevelLoader> loader;
};

TEST_F(LevelLoaderTest, LoadingTheSameCityTwiceLeavesOneCityWithOneCar) {
    // No frame runs between the two loads, so the second has to replace a city that has not yet
    // lived through one. A null callback is allowed when nobody waits for completion.
    loader->LoadCity(0, nullptr);
    loader->LoadCity(0, nullptr);
    EndFrame();
    EXPECT_EQ(game.CountObjectsWith("City"), 1);
    EXPECT_EQ(game.world.FindByName("Car") != nullptr, true);
    // FindByName returns a single object and would hide a duplicate, so the cars are counted among
    // the direct children of every root.
    int cars = 0;
    for (const auto& root : game.world.Roots())
        for (const auto& child : root->Children()) cars += child->Name() == "Car";
    EXPECT_EQ(cars, 1);
}

TEST_F(LevelLoaderTest, LoadingTheGarageAfterTheCityDestroysTheCityAndItsCar) {
    loader->LoadCity(1, nullptr);
    EndFrame();
    ASSERT_NE(game.world.FindByName("Car"), nullptr);
    const auto garageScene = loader->LoadGarage(1, nullptr);
    EndFrame();
    EXPECT_EQ(game.CountObjectsWith("City"), 0);
    EXPECT_EQ(game.world.FindByName("Car"), nullptr);
    EXPECT_TRUE(garageScene);
    // The handle returned by the load and the loader's current scene must be the same object, so a
    // caller may hold either.
    EXPECT_EQ(loader->CurrentScene().Get(), garageScene.Get());
}

TEST_F(LevelLoaderTest, EveryLoadReinitialisesTheModelsBeforeItCompletesInsideTheCall) {
    for (int round = 0; round < 2; ++round) {
        // Gas and rating are spoiled before each round. The second round shows that a repeated
        // load of the same level refreshes the models again, not just the first one.
        garage->Gas().SetValue(1.0f);
        rating->Rating().SetValue(0);
        bool completed = false;
        const auto scene = loader->LoadGarage(2, [&] {
            // Set before the checks, because a failing ASSERT_NE leaves only this lambda and
            // completion should still be seen. That assertion also has to come before the counter
            // is dereferenced.
            completed = true;
            EXPECT_EQ(garage->ListVehicle().size(), 3u);
            EXPECT_FLOAT_EQ(rating->Target(), 80.0f);
            EXPECT_FLOAT_EQ(garage->GasProgress().Value(), 1.0f);
            ASSERT_NE(game.Find<TestRideCounter>(), nullptr);
            EXPECT_EQ(game.Find<TestRideCounter>()->counter.TargetCount(), 4);
        });
        EXPECT_TRUE(completed);  // before LoadGarage returned
        EXPECT_TRUE(scene);
    }
}

TEST_F(LevelLoaderTest, LevelsPastTheEndPlayTheLastOne) {
    // The index is held within the list at both ends: with three levels, 50 gives entry 2 and -4
    // gives entry 0.
    EXPECT_EQ(&loader->CurLevel(2), &loader->CurLevel(50));
    EXPECT_EQ(&loader->CurLevel(0), &loader->CurLevel(-4));
    loader->LoadGarage(7, nullptr);
    EndFrame();
    EXPECT_EQ(game.CountObjectsWith("Garage 2"), 1);
}

TEST_F(LevelLoaderTest, ASelectedCarOutsideTheListPlacesCarZeroAndSaysSo) {
    // Level 1 has two cars, at 0 and 1, so 5 is out of range, as a stale save could leave it.
    garage->SelectedCar().SetValue(5);
    bool completed = false;
    loader->LoadCity(1, [&] { completed = true; });
    EndFrame();
    EXPECT_TRUE(completed);
    EXPECT_NE(game.world.FindByName("Car"), nullptr);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "The selected car is not in level 1's 2 cars; placing car 0"), 1);
    // The corrected index is written back to the garage, so its current vehicle agrees with the
    // car placed in the city and the tank is full for that one.
    EXPECT_EQ(garage->SelectedCar().Value(), 0);
    EXPECT_EQ(garage->CurrentVehicle()->name, "test_starter");
    EXPECT_FLOAT_EQ(garage->GasProgress().Value(), 1.0f);
}

TEST_F(LevelLoaderTest, EachCarIsLoadedOnceAndSharedByTheLevelsThatListIt) {
    const auto& levels = loader->Library().Data().levels;
    ASSERT_EQ(levels.size(), 3u);
    // Equal pointers mean one shared object, so a car's state, such as being unlocked, is the same
    // in each level that lists it.
    EXPECT_EQ(levels[0].vehicleData[0], levels[2].vehicleData[0]);
    EXPECT_EQ(levels[2].vehicleData[2]->name, "test_goal");
    EXPECT_EQ(levels[2].vehicleData[2]->cost, 150);
    EXPECT_EQ(levels[1].driverLevels[0].countLimit, 2);
    EXPECT_EQ(levels[1].mechanicLevels[0].upgradeRating, 3);
    EXPECT_EQ(levels[2].repairCost, 20);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

// A data folder with a missing garage template, a missing car, a car with a missing template and a
// level with no car.
class BrokenLevelsTest : public ::testing::Test {
protected:
    // The order matters: the run keeps references to the store and the clock, so both are declared
    // before it and destroyed after it. Boot is not called, so no modules are installed.
    testing_support::LogCapture log;
    engine::MemoryPrefStore store;
    engine::ManualClock clock;
    GameRun game{store, clock, "data_broken"};
};

TEST_F(BrokenLevelsTest, StartUpNamesEveryMissingTemplateAndCarWithItsFileAndEntry) {
    // Creating the loader is enough to check the whole list; no level has to be loaded for these
    // lines to appear.
    ModelLevelLoader loader(game.world.Resources());
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error,
                  "data_broken/levels.json: /levels/0/garage: level 0 names the template \"missing_garage\", "
                  "which is not in data_broken/prefabs"),
        1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "data_broken/levels.json: /levels/1/city: level 1 names no city template"),
              1);
    EXPECT_TRUE(log.Contains(
        "data_broken/levels.json: /levels/0/vehicleData/1: level 0 names the car "
        "\"missing_car\", which could not be loaded from data_broken/vehicles/missing_car.json"));
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error,
                  "data_broken/vehicles/broken_car.json: /cityTemplate: the car \"broken_car\" names the "
                  "template \"missing_car_template\", which is not in data_broken/prefabs"),
        1);
    // Level 0 lists a second car at index 1 that cannot be loaded. Only that entry is dropped and
    // the level keeps the other.
    EXPECT_EQ(loader.Library().Data().levels[0].vehicleData.size(), 1u);  // the missing car is left out
}

TEST_F(BrokenLevelsTest, ALoadThatNeedsAMissingTemplateFailsWithTheSameLineAndKeepsTheLiveLevel) {
    ModelLevelLoader loader(game.world.Resources());
    const auto city = loader.LoadCity(0, nullptr);
    ASSERT_TRUE(city);
    // Start-up has already logged the same line, so without this the count below would be 2.
    log.Clear();
    bool completed = false;
    EXPECT_FALSE(loader.LoadGarage(0, [&] { completed = true; }));
    EXPECT_FALSE(completed);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error,
                  "data_broken/levels.json: /levels/0/garage: level 0 names the template \"missing_garage\", "
                  "which is not in data_broken/prefabs"),
        1);
    clock.Advance(0.02);
    game.world.RunFrame();
    // The refusal has to come before the old scene is torn down; the frame above would have
    // carried out any destruction asked for.
    EXPECT_EQ(loader.CurrentScene().Get(), city.Get());
    EXPECT_FALSE(loader.LoadCity(1, [&] { completed = true; }));
    EXPECT_FALSE(completed);
}

TEST_F(BrokenLevelsTest, ACityWhoseCarCannotBePlacedFailsWithTheCarsLine) {
    Core::Garage::ModelGarage garage;
    // The car to place comes from the garage model, so one is registered before the load. Level
    // 2's city template exists and only its car's template is missing, so the failure comes after
    // the city has been created.
    ObservableService<Core::Garage::IGarage>::Register(&garage);
    ModelLevelLoader loader(game.world.Resources());
    log.Clear();
    bool completed = false;
    EXPECT_FALSE(loader.LoadCity(2, [&] { completed = true; }));
    EXPECT_FALSE(completed);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error,
                  "data_broken/vehicles/broken_car.json: /cityTemplate: the car \"broken_car\" names the "
                  "template \"missing_car_template\", which is not in data_broken/prefabs"),
        1);
    clock.Advance(0.02);
    game.world.RunFrame();
    EXPECT_EQ(game.CountObjectsWith("City"), 0);  // the half-made city does not stay
}

TEST_F(BrokenLevelsTest, ALevelWithNoCarIsAProblemOfTheListAndItsCityNamesTheFileWhenItCannotLoad) {
    ModelLevelLoader loader(game.world.Resources());
    const std::string listed =
        "data_broken/levels.json: /levels/3/vehicleData: level 3 lists no car; it needs at "
        "least one to drive";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, listed), 1);
    const auto& problems = loader.Library().Problems();
    EXPECT_NE(std::find(problems.begin(), problems.end(), listed), problems.end());
    // The list problem and the load failure are worded differently but name the same file and
    // entry; clearing leaves only the second to count.
    log.Clear();
    EXPECT_FALSE(loader.LoadCity(3, nullptr));
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "data_broken/levels.json: /levels/3/vehicleData: Level 3 has no car to drive"),
              1);
}

}  // namespace
}  // namespace game_tests
