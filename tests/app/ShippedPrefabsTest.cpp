#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "engine/resources/LayerData.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "support/LogCapture.h"

namespace {

std::vector<std::string> ShippedPrefabNames() {
    std::vector<std::string> names;
    const std::filesystem::path folder = std::filesystem::path(std::getenv("CABYARD_DATA")) / "prefabs";
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    return names;
}

}  // namespace

// Every template the game ships passes the loader's whole check with every library's components
// registered: a renamed field or component in code shows up here, not in front of a player.
TEST(ShippedPrefabs, EveryTemplateInTheDataFolderLoadsWithoutAnError) {
    engine::ManualClock clock;
    engine::World world(clock);
    app::RegisterAllComponents(world.Factory());
    ASSERT_TRUE(engine::LoadLayerTable(world.Resources(), "layers", world.Layers()));

    const std::vector<std::string> names = ShippedPrefabNames();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        testing_support::LogCapture log;
        EXPECT_NE(world.Resources().GetPrefab(name), nullptr) << name;
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << name << ": " << line.text;
    }
}
