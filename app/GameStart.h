#pragma once

namespace engine {
class World;
}

namespace app {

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
