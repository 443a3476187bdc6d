#include "app/GameStart.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "city/ads/ServiceAdSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/Initializer.h"
#include "game/ModelGame.h"

namespace app {

std::vector<std::string> MissingGameScenes(const std::filesystem::path& data) {
    std::vector<std::string> needed{"boot"};
    std::ifstream levels(data / "levels.json");
    nlohmann::json list = nlohmann::json::parse(levels, nullptr, false);
    if (list.is_object() && list.contains("levels") && list["levels"].is_array() && !list["levels"].empty()) {
        const auto& first = list["levels"][0];
        for (const char* field : {"city", "garage"})
            if (first.contains(field) && first[field].is_string()) needed.push_back(first[field].get<std::string>());
    } else {
        needed.push_back("levels.json");
    }
    std::vector<std::string> missing;
    for (const auto& name : needed)
        if (name == "levels.json" || !std::filesystem::is_regular_file(data / "prefabs" / (name + ".json")))
            missing.push_back(name);
    return missing;
}

bool StartGame(engine::World& world, const GameStartOptions& options) {
    engine::SceneObject* boot = world.Instantiate("boot");
    if (!boot) {
        engine::Log::Error("cabyard: cannot load the boot scene");
        return false;
    }
    boot->KeepAcrossScenes();
    if (options.noAds) {
        if (auto* ads = world.FindComponentAnywhere<AdSystem::ServiceAdSystem>()) ads->noAds = true;
    }
    Core::Game::Initializer::InstallModules();
    if (options.fsmLog) Core::Game::Initializer::Game()->Fsm().EnableLogging(true);
    return true;
}

void StopGame() {
    if (Core::Game::Initializer::Installed()) Core::Game::Initializer::UninstallModules();
}

}  // namespace app
