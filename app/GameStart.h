#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// The scenes the game needs before it can start: the boot scene and the first level's city and
// garage. Returns those that have no prefab in the data folder (empty: the game can start).
std::vector<std::string> MissingGameScenes(const std::filesystem::path& data);

struct GameStartOptions {
    bool noAds = false;
    bool fsmLog = false;
};

// The game's start-up: the boot scene comes alive, then the global models are installed (which
// enters the first game state). False, with the reason logged, when the boot scene cannot load.
bool StartGame(engine::World& world, const GameStartOptions& options);
// Releases the global models before the world goes.
void StopGame();

}  // namespace app
