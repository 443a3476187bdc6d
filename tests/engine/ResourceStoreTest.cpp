/*
 * Checks how a resource store turns the files of a data folder into prefabs, JSON documents and
 * typed records, and how a layer table is loaded through it. The fixtures write files into an
 * assets folder inside a temporary directory, point the store of a PrefabWorld at it, then compare
 * results and captured log text. The store caches what it has read, so some tests rewrite a file
 * to show the first result is kept, while others set the data folder again to have new text read.
 * Bad input is expected to log an error naming the file and to leave the caller's data unchanged.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "PrefabTestSupport.h"
#include "engine/resources/DataFolder.h"
#include "engine/resources/LayerData.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using prefab_testing::PrefabWorld;

// The initial values double as defaults: a key left out of the JSON leaves its member as set here.
struct Level {
    std::string garage;
    float ratingTarget = 100.0f;
    int rideTarget = 100;
    std::vector<prefab_testing::Entry> cars;
    static void DescribeFields(engine::FieldTable<Level>& table) {
        // These strings are the JSON keys, and they also appear in the paths of error messages, as
        // in /levels/0/rideTarget.
        table.Field("garage", &Level::garage)
            .Field("ratingTarget", &Level::ratingTarget)
            .Field("rideTarget", &Level::rideTarget)
            .Field("cars", &Level::cars);
    }
};

struct LevelList {
    std::vector<Level> levels;
    static void DescribeFields(engine::FieldTable<LevelList>& table) {
        table.Field("levels", &LevelList::levels);
    }
};

class ResourceStoreTest : public ::testing::Test {
protected:
    // Replaces the file if it exists. The stream is a temporary, so the text is flushed and closed
    // before the function returns and the store can read it at once.
    void Write(const std::string& relative, const std::string& text) {
        auto path = data / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // Declaration order matters here: data is built from folder, and store refers into run, so
    // each must come after the member it uses.
    testing_support::TempDir folder;
    std::filesystem::path data = folder / "assets";
    PrefabWorld run;
    engine::ResourceStore& store = run.Store();

    void SetUp() override {
        std::filesystem::create_directories(data / "prefabs");
        store.SetDataFolder(data);
    }
};

TEST_F(ResourceStoreTest, PrefabsLoadFromTheDataFolderOnceAndStay) {
    Write("prefabs/garage.json", R"({"name": "Garage"})");
    EXPECT_TRUE(store.HasPrefab("garage"));
    EXPECT_FALSE(store.HasPrefab("city"));
    const engine::Prefab* first = store.GetPrefab("garage");
    ASSERT_NE(first, nullptr);
    // The file now differs from what was loaded, so the same pointer with the old name shows that
    // it was not read again.
    Write("prefabs/garage.json", R"({"name": "Changed"})");
    EXPECT_EQ(store.GetPrefab("garage"), first);
    EXPECT_EQ(first->Nodes().front().name, "Garage");
}

// Indexes in the path count from 0 and include the empty children, so the third child is
// /children/2. The path starts at the data folder's own name, not at the temporary directory above
// it.
TEST_F(ResourceStoreTest, ErrorsNameTheFileInsideTheDataFolder) {
    Write("prefabs/garage.json",
          R"({"children": [{}, {}, {"components": [{"type": "Sample", "speed": "fast"}]}]})");
    testing_support::LogCapture log;
    EXPECT_EQ(store.GetPrefab("garage"), nullptr);
    EXPECT_EQ(
        log.Count(
            engine::LogLevel::Error,
            R"(assets/prefabs/garage.json: /children/2/components/0/speed: expected a number, found "fast")"),
        1);
}

// A prefab read ahead is the one a later use gets; one that does not load says nothing while read
// ahead and is reported, once, by the use.
TEST_F(ResourceStoreTest, PreloadedPrefabsAreKeptAndBrokenOnesAreReportedByTheirUse) {
    Write("prefabs/garage.json", R"({"name": "Garage"})");
    Write("prefabs/city.json", R"({"children": [{"components": [{"type": "Sample", "speed": "fast"}]}]})");
    testing_support::LogCapture log;
    store.PreloadPrefab("garage");
    store.PreloadPrefab("city");
    store.PreloadPrefab("no such prefab");
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    Write("prefabs/garage.json", R"({"name": "Changed"})");
    const engine::Prefab* garage = store.GetPrefab("garage");
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->Nodes().front().name, "Garage") << "read when preloaded";
    EXPECT_EQ(store.GetPrefab("city"), nullptr);
    EXPECT_EQ(
        log.Count(
            engine::LogLevel::Error,
            R"(assets/prefabs/city.json: /children/0/components/0/speed: expected a number, found "fast")"),
        1);
    EXPECT_EQ(store.GetPrefab("no such prefab"), nullptr);
    // One error for the broken city prefab and one for the prefab that has no file; preloading
    // added none.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2);
}

TEST_F(ResourceStoreTest, DataRecordsReadWithTheirFieldTables) {
    Write("prefabs/garage1.json", "{}");
    // The second level leaves out ratingTarget and gives rideTarget as 0, which tells a missing
    // key (stays 100) from an explicit zero (replaces the 100).
    Write("levels.json",
          R"({"levels": [{"garage": "garage1", "ratingTarget": 50, "cars": [{"prefab": "garage1"}]},
                                       {"rideTarget": 0}]})");
    LevelList list;
    ASSERT_TRUE(store.LoadRecord("levels", list));
    ASSERT_EQ(list.levels.size(), 2u);
    EXPECT_EQ(list.levels[0].garage, "garage1");
    EXPECT_FLOAT_EQ(list.levels[0].ratingTarget, 50.0f);
    EXPECT_EQ(list.levels[0].cars[0].prefab.Name(), "garage1");
    EXPECT_FLOAT_EQ(list.levels[1].ratingTarget, 100.0f);
    EXPECT_EQ(list.levels[1].rideTarget, 0);
}

TEST_F(ResourceStoreTest, BadDataRecordsAreErrorsAndLeaveTheTargetAlone) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The last text is cut off after 12 characters, so the parser fails at column 13, just past
    // its end. The expected message stops there, leaving the parser's own wording unchecked.
    for (const Case& c :
         {Case{R"({"levels": [{"rideTarget": "many"}]})",
               R"(assets/levels.json: /levels/0/rideTarget: expected a whole number, found "many")"},
          Case{R"({"levels": [{"cars": [{"prefab": "nope"}]}]})",
               R"(assets/levels.json: /levels/0/cars/0/prefab: missing template "nope")"},
          Case{"{\"levels\": [", "assets/levels.json: line 1, column 13: "}}) {
        store.SetDataFolder(data);  // forget the cached text
        Write("levels.json", c.text);
        LevelList list;
        // No text here describes seven levels, so a load that cleared or partly filled the list
        // would change the count.
        list.levels.resize(7);
        testing_support::LogCapture log;
        EXPECT_FALSE(store.LoadRecord("levels", list));
        EXPECT_TRUE(log.Contains(c.error)) << c.text;
        EXPECT_EQ(list.levels.size(), 7u);
    }
}

TEST_F(ResourceStoreTest, MissingDataFileIsAnError) {
    testing_support::LogCapture log;
    EXPECT_EQ(store.GetJson("vehicles/none"), nullptr);
    EXPECT_TRUE(log.Contains("assets/vehicles/none.json: cannot be read"));
}

TEST_F(ResourceStoreTest, JsonDataIsCached) {
    Write("vehicles/taxi.json", R"({"speed": 3})");
    const nlohmann::json* taxi = store.GetJson("vehicles/taxi");
    ASSERT_NE(taxi, nullptr);
    EXPECT_EQ((*taxi)["speed"], 3);
    // Equal pointers, not just equal contents, show that the second call returned the stored
    // document.
    EXPECT_EQ(store.GetJson("vehicles/taxi"), taxi);
}

TEST(DataFolderTest, ChosenFolderWinsThenTheEnvironment) {
    EXPECT_EQ(engine::FindDataFolder("/somewhere/data"), std::filesystem::path("/somewhere/data"));
    // The test runner sets CABYARD_DATA to the repository's assets folder.
    if (const char* env = std::getenv("CABYARD_DATA")) {
        EXPECT_EQ(engine::FindDataFolder(), std::filesystem::path(env));
    }
}

// The inner scope destroys the world and its store while the reference lives on. The log capture
// starts after that, so the one error counted comes from the last Get.
TEST(PrefabRefTest, AReferenceOutlivingItsWorldYieldsNothing) {
    engine::PrefabRef ref;
    {
        PrefabWorld run;
        run.Add("t", "{}");
        ref = engine::PrefabRef("t", run.Store());
        EXPECT_NE(ref.Get(), nullptr);
    }
    testing_support::LogCapture log;
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

}  // namespace

namespace {

class ResourceLayerTest : public ::testing::Test {
protected:
    testing_support::TempDir folder;
    prefab_testing::PrefabWorld run;
    engine::LayerTable& layers = run.world.Layers();

    // Setting the data folder on every call makes the store drop its cached text, so a test can
    // load several versions of layers.json in turn.
    bool Load(const std::string& text) {
        std::filesystem::create_directories(folder / "assets");
        std::ofstream(folder / "assets" / "layers.json") << text;
        run.Store().SetDataFolder(folder / "assets");
        return engine::LoadLayerTable(run.Store(), "layers", layers);
    }
};

TEST_F(ResourceLayerTest, NamesLayersAndClearsCollisionPairs) {
    ASSERT_TRUE(Load(
        R"({"layers": {"Default": 0, "Environment": 8, "Player": 9}, "ignoreCollisions": [["Player", "Default"]]})"));
    EXPECT_EQ(layers.NameToLayer("Environment"), 8);
    EXPECT_EQ(layers.NameToLayer("Player"), 9);
    // The file lists the pair by name as Player, Default, which are layers 9 and 0. The pair 9 and
    // 8 is not listed and still collides.
    EXPECT_FALSE(layers.Collide(9, 0));
    EXPECT_TRUE(layers.Collide(9, 8));
}

TEST_F(ResourceLayerTest, PrefabsNameTheLoadedLayers) {
    ASSERT_TRUE(Load(R"({"layers": {"Environment": 8}})"));
    run.Add("wall", R"({"layer": "Environment"})");
    engine::SceneObject* wall = run.world.Instantiate("wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->Layer(), 8);
}

TEST_F(ResourceLayerTest, ABadFileChangesNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The huge numbers guard against narrowing before the range check: cut to 32 bits, 4294967297
    // would become 1, a valid layer, and 4294967296 would become 0, just what Default requires.
    for (const Case& c :
         {Case{R"({"layers": {"Environment": 40}})",
               "assets/layers.json: /layers/Environment: expected a layer index 1..31, found 40"},
          Case{R"({"layers": {"Environment": 4294967297}})",
               "assets/layers.json: /layers/Environment: expected a layer index 1..31, found 4294967297"},
          Case{R"({"layers": {"Default": 3}})", "assets/layers.json: /layers/Default: expected 0, found 3"},
          Case{R"({"layers": {"Default": 4294967296}})",
               "assets/layers.json: /layers/Default: expected 0, found 4294967296"},
          Case{R"({"layers": {"A": 8, "B": 8}})", "assets/layers.json: /layers/B: layer 8 is already \"A\""},
          Case{R"({"layers": {"A": 8}, "ignoreCollisions": [["A", "Nope"]]})",
               R"(assets/layers.json: /ignoreCollisions/0: unknown layer "Nope")"},
          Case{R"({"layer": {}})", R"(assets/layers.json: /layer: unknown key "layer")"}}) {
        testing_support::LogCapture log;
        EXPECT_FALSE(Load(c.text)) << c.text;
        EXPECT_TRUE(log.Contains(c.error)) << c.text;
        // Some of the files define a valid A before their error, so finding no A shows that
        // nothing is applied until the whole file has passed. The table is shared by all the
        // cases, so a leftover would also show in later ones.
        EXPECT_EQ(layers.NameToLayer("A"), -1);
        EXPECT_EQ(layers.NameToLayer("Environment"), -1);
    }
}

}  // namespace
