#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/prefab/ComponentFactory.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/LayerTable.h"
#include "game/levels/LevelLibrary.h"
#include "game/levels/ModelLevelLoader.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace game_tests {
namespace {

using Core::LevelLoader::LevelLibrary;
using Core::LevelLoader::ModelLevelLoader;

// A data folder written by the test: a level list and one car file, either of which may be broken.
class LevelFilesTest : public ::testing::Test {
protected:
    LevelFilesTest() : _previousStore(engine::Prefs::SetCurrent(&prefs)) {}
    ~LevelFilesTest() override { engine::Prefs::SetCurrent(_previousStore); }

    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << text;
    }

    testing_support::LogCapture log;
    testing_support::TempDir dir;
    engine::ComponentFactory factory;
    engine::LayerTable layers;
    engine::MemoryPrefStore prefs;  // the cars' saved states
    engine::PrefStore* _previousStore;
};

// Each broken file is an error line naming the file and the place, and loading goes on without
// crashing; a level that cannot be played is refused when it is loaded.
TEST_F(LevelFilesTest, BrokenListsAndCarsAreErrorsNamingTheFileAndThePlace) {
    struct Case {
        const char* what;
        const char* levels;  // nullptr: no file at all
        const char* car;     // vehicles/cab.json; nullptr: no file
        const char* expected;
        bool playable;
    };
    const Case cases[] = {
        {"no level list", nullptr, nullptr, "levels.json", false},
        {"not JSON", "{\"levels\": [", nullptr, "levels.json", false},
        {"levels not a list", R"({"levels": 5})", nullptr, "/levels", false},
        {"empty list", R"({"levels": []})", nullptr, "/levels: the level list is empty", false},
        {"a number as text", R"({"levels": [{"ratingTarget": "high"}]})", nullptr, "/levels/0/ratingTarget",
         false},
        {"a car file that is not JSON", R"({"levels": [{"vehicleData": ["cab"]}]})",
         "{\"cost\": ", "vehicles/cab.json", true},
        {"a car with a wrong field", R"({"levels": [{"vehicleData": ["cab"]}]})", R"({"gasLevels": 3})",
         "vehicles/cab.json", true},
        {"a negative rating target", R"({"levels": [{"ratingTarget": -5}]})", nullptr,
         "levels.json: /levels/0/ratingTarget: level 0's rating target must not be negative", true},
        {"a negative repair cost", R"({"levels": [{}, {"repairCost": -1}]})", nullptr,
         "levels.json: /levels/1/repairCost: level 1's repair cost must not be negative", true},
        {"a car without a tank", R"({"levels": [{"vehicleData": ["cab"]}]})",
         R"({"gearLevels": [{"value": 1}]})",
         "vehicles/cab.json: /gasLevels: the car \"cab\" has no tank step", true},
        {"a car without durability", R"({"levels": [{"vehicleData": ["cab"]}]})",
         R"({"gasLevels": [{"value": 1}]})",
         "vehicles/cab.json: /gearLevels: the car \"cab\" has no durability step", true},
        {"a missing car", R"({"levels": [{"vehicleData": ["nowhere"]}]})", nullptr, "vehicles/nowhere.json",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        if (c.levels) Write("levels.json", c.levels);
        if (c.car) Write("vehicles/cab.json", c.car);
        log.Clear();
        engine::ResourceStore store(factory, layers, dir.Path());
        ModelLevelLoader loader(store);
        EXPECT_TRUE(log.Contains(c.expected)) << "no error naming " << c.expected;
        EXPECT_GE(log.CountLevel(engine::LogLevel::Error), 1);
        // No template is authored here, so even a list that loads cannot build a scene; either way
        // the load is refused with an error and nothing completes.
        bool completed = false;
        EXPECT_FALSE(loader.LoadGarage(0, [&] { completed = true; }));
        EXPECT_FALSE(loader.LoadCity(0, [&] { completed = true; }));
        EXPECT_FALSE(completed);
        EXPECT_EQ(loader.Library().Data().levels.empty(), !c.playable);
    }
}

}  // namespace
}  // namespace game_tests
