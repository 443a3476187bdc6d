#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "core/text/TypeNames.h"
#include "engine/prefab/Prefab.h"
#include "engine/resources/LayerData.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "presentation/controls/ZSignalEmitter.h"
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

// Every command a button of a shipped template sends is one its receiver declares. A button's
// receiver is the model it binds to in play (the nearest one above it); a button whose model sits
// in the template that places it is checked there, so each must find one in some template.
TEST(ShippedPrefabs, EveryCommandAButtonSendsIsOneItsReceiverTakes) {
    engine::ManualClock clock;
    engine::World world(clock);
    app::RegisterAllComponents(world.Factory());
    ASSERT_TRUE(engine::LoadLayerTable(world.Resources(), "layers", world.Layers()));

    // Templates are placed under an inactive object: their fields are set, nothing comes alive.
    engine::SceneObject& shelf = world.CreateObject("shelf");
    shelf.SetActive(false);
    std::map<std::string, std::set<std::string>> unbound;  // "template: path" → commands
    std::set<std::string> bound;
    int checked = 0;
    for (const auto& name : ShippedPrefabNames()) {
        const engine::Prefab* prefab = world.Resources().GetPrefab(name);
        ASSERT_NE(prefab, nullptr) << name;
        engine::SceneObject& root = prefab->Instantiate(world, &shelf);
        for (const auto* emitter : root.FindComponentsInChildren<KelCommon::Controls::ZSignalEmitter>()) {
            const std::string command(emitter->Command());
            if (command.empty()) continue;
            const std::string where = name + ".json: " + emitter->GetObject().Path();
            const KelCommon::Core::IModel* host = emitter->FindHost();
            if (!host) {
                unbound[emitter->GetObject().Name()].insert(command);
                continue;
            }
            bound.insert(emitter->GetObject().Name() + "/" + command);
            ++checked;
            const KelCommon::Core::CommandSet* commands = host->Commands();
            ASSERT_NE(commands, nullptr)
                << where << " sends \"" << command << "\" to " << KelCommon::Core::FullTypeNameOf(*host)
                << ", which declares no commands";
            EXPECT_TRUE(commands->Has(command))
                << where << " sends \"" << command << "\" to " << commands->Receiver() << ", which takes "
                << commands->Names();
        }
        root.Destroy();
    }
    EXPECT_GT(checked, 0);
    for (const auto& [object, commands] : unbound)
        for (const auto& command : commands)
            EXPECT_TRUE(bound.count(object + "/" + command))
                << "the button " << object << " sends \"" << command
                << "\" with no model above it in any template";
}
