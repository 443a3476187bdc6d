/*
 * Runs the layer table loader against real files. The first test reads the shipped layers.json
 * from the folder named by CABYARD_DATA; the second writes broken texts to a temporary folder and
 * checks both the logged message and that the table passed in is left as it was.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/LayerSetup.h"
#include "engine/scene/LayerTable.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

std::filesystem::path Write(const testing_support::TempDir& dir, const std::string& text) {
    auto path = dir / "layers.json";
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // the caller hands the path to the loader.
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(LayerSetup, TheShippedTableNamesTheGamesLayers) {
    engine::LayerTable layers;
    ASSERT_TRUE(app::LoadLayerTable(std::filesystem::path(std::getenv("CABYARD_DATA")) / "layers.json", layers));
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    int environment = layers.NameToLayer("Environment");
    int trigger = layers.NameToLayer("Trigger");
    // Above 0 rules out two failures at once: -1 for an unknown name, and 0, which belongs to
    // Default.
    ASSERT_GT(environment, 0);
    ASSERT_GT(trigger, 0);
    EXPECT_FALSE(layers.Collide(trigger, environment));
    EXPECT_TRUE(layers.Collide(layers.NameToLayer("Vehicle"), environment));
}

TEST(LayerSetup, ABrokenFileSaysWhereAndChangesNothing) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text holds something valid beside its fault, layer 9 as Player, and the fifth also a
    // good Default pair before the bad one. A loader that applied entries while still reading
    // would leave these behind.
    const Case cases[] = {
        {R"({"layers": {"9": "Player", "40": "Sky"}})", "/layers/40: expected a layer index from 0 to 31"},
        {R"({"layers": {"9": "Player", "3": 7}})", "/layers/3: expected a layer name, found 7"},
        {R"({"layers": {"9": "Player", "3": "Default"}})", "/layers/3: the name \"Default\" is taken by another layer"},
        {R"({"layers": {"9": "Player"}, "noCollision": [["Default", "Sky"]]})", "/noCollision/0/1: unknown layer \"Sky\""},
        {R"({"layers": {"9": "Player"}, "noCollision": [["Default", "Default"], ["Default"]]})",
         "/noCollision/1: expected [layer name, layer name]"},
        {R"({"layers": {"9": "Player"}, )", "line 1"},
    };
    testing_support::TempDir dir;
    for (const auto& c : cases) {
        engine::LayerTable layers;
        layers.SetLayerName(8, "Environment");
        testing_support::LogCapture log;
        EXPECT_FALSE(app::LoadLayerTable(Write(dir, c.text), layers)) << c.text;
        EXPECT_TRUE(log.Contains(c.message)) << c.text << " → " << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_EQ(layers.NameToLayer("Player"), -1) << c.text;
        EXPECT_TRUE(layers.Collide(0, 0)) << c.text;
    }
}
